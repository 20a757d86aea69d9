#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays one level headless with the installed binary,
# which must find its assets in PREFIX/share/emberhold (nothing else is moved or pointed at).
# Usage: installed-copy.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
cd "$tmp"
if ! "$tmp/prefix/bin/emberhold" --headless --autoplay --levels 1 --data-dir "$tmp/data" \
    --trace "$tmp/trace.jsonl" 2>"$tmp/stderr"; then
    echo "installed-copy: the installed binary failed:"; cat "$tmp/stderr"; exit 1
fi
grep -q "assets from $tmp/prefix/share/emberhold" "$tmp/data/emberhold.log" ||
    { echo "installed-copy: the assets did not come from the installed share folder"; exit 1; }
grep -q '"result":"Win"' "$tmp/trace.jsonl" ||
    { echo "installed-copy: no won level in the trace"; exit 1; }
echo "installed-copy: $tmp/prefix/bin/emberhold won a level with its installed assets"
