#!/usr/bin/env bash
# Checks the include rules between the source folders (docs/ARCHITECTURE.md, "Layers").
# Prints every offending include as "file:line: #include ...: rule" and exits 1 when any.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT holds src/; default: this repository)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root/src"

game_folders=()
for d in */; do
    d="${d%/}"
    [[ "$d" == platform || "$d" == app ]] || game_folders+=("$d")
done
game_pattern="$(IFS='|'; echo "${game_folders[*]}")"
failed=0

# check RULE FILES EXCEPT INCLUDE: the files whose path matches FILES but not EXCEPT (extended
# regexes) must not include anything matching INCLUDE.
check() {
    local rule="$1" files="$2" except="$3" pattern="$4" hits
    hits="$(find . -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | sort |
        grep -E "$files" | grep -vE "$except" |
        xargs -r grep -nHE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pattern" || true)"
    [[ -z "$hits" ]] && return 0
    while IFS= read -r hit; do
        echo "src/${hit%%:*}:$(cut -d: -f2 <<<"$hit"): $(cut -d: -f3- <<<"$hit" | sed 's/^[[:space:]]*//'): $rule"
    done <<<"$hits"
    failed=1
}

check "src/platform includes no game code" '^platform/' '^$' "\"($game_pattern|app)/"
check "only src/app includes src/app" '.' '^app/' '"app/'
check "only src/platform uses Bullet, Recast/Detour, SDL or OpenGL headers" '.' '^platform/' \
    '<(bt[A-Z]|BulletCollision/|BulletDynamics/|LinearMath/|Recast|Detour|SDL2?/|SDL\.h|GL/|epoxy/)'
check "only the desktop back ends and src/app include the desktop back ends" '.' \
    '^(platform/desktop/|platform/render/gl/|app/)' '"platform/(desktop|render/gl)/'

if [[ $failed -eq 0 ]]; then echo "layers: every include follows the rules"; fi
exit $failed
