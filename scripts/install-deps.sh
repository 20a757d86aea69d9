#!/usr/bin/env bash
# The one list of Debian packages Emberhold needs to build, test and run.
# Installs only what is missing, so a second run costs a dpkg query and nothing else.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config make ccache
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev libcgal-dev
  libsdl2-dev libsdl2-mixer-dev
  libgl-dev libepoxy-dev libgl1-mesa-dri
  libstb-dev
  nlohmann-json3-dev libglm-dev libspdlog-dev libfmt-dev
  libcpp-httplib-dev libssl-dev
  xvfb xauth
  fontconfig fonts-dejavu-core fonts-league-spartan
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "install-deps: these packages are missing and this user is not root: ${missing[*]}" >&2
    echo "install-deps: run 'sudo scripts/install-deps.sh' once, then try again." >&2
    exit 1
  fi
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"
