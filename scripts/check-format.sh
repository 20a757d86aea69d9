#!/usr/bin/env bash
# Fails when a C++ source is not formatted as .clang-format says; prints each file and place.
# Usage: scripts/check-format.sh [ROOT]   (default: this repository)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 1; }
mapfile -t files < <(find src tests bench tools -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
if clang-format --dry-run -Werror "${files[@]}"; then
    echo "format: ${#files[@]} files follow .clang-format"
else
    echo "format: run clang-format -i on the files above" >&2
    exit 1
fi
