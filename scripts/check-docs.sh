#!/usr/bin/env bash
# The README and docs/ARCHITECTURE.md agree with the tree: the architecture names every source
# folder, the README every top-level one, and every src/ folder either names exists.
# Usage: scripts/check-docs.sh [ROOT]   (default: this repository)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
arch=docs/ARCHITECTURE.md
failed=0
problem() { echo "$1"; failed=1; }

grep -q '(docs/ARCHITECTURE.md)' README.md || problem "README.md: does not link $arch"
for dir in src/*/ src/platform/*/ src/platform/render/*/; do
    [[ -d "$dir" ]] || continue
    name="$(basename "$dir")"
    grep -qE "^ +$name/ " "$arch" || problem "$arch: the tree does not name ${dir%/}"
done
for dir in src/*/; do
    grep -q "\`${dir}\`" README.md || problem "README.md: does not name ${dir%/}"
done
tree="$(awk '/^```/{n++; next} n==1' "$arch")"  # the first code block: the source tree
for name in $(grep -oE '^ +[a-z_]+/' <<<"$tree" | tr -d ' /'); do
    [[ -n "$(find src -type d -name "$name" -print -quit)" ]] ||
        problem "$arch: the tree names $name/, which is not a folder of src/"
done
for doc in README.md "$arch"; do
    for named in $(grep -oE 'src/[a-z_]+(/[a-z_]+)*/' "$doc" | sort -u); do
        [[ -d "$named" ]] || problem "$doc: names $named, which does not exist"
    done
done
[[ $failed -eq 0 ]] && echo "docs: README.md and $arch agree with src/"
exit $failed
