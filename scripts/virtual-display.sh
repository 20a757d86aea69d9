#!/usr/bin/env bash
# Runs COMMAND [ARGS...] on a virtual X server of its own and stops the server when the command
# ends; the exit status is the command's. The server picks a free display number itself
# (-displayfd), so any number of these can run at once without racing for a display, and it
# only lets in clients holding this call's own cookie. VIRTUAL_SCREEN sets the screen
# (default 1280x1024x24).
set -euo pipefail

if (($# == 0)); then
  echo "usage: virtual-display.sh COMMAND [ARGS...]" >&2
  exit 64
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/virtual-display.XXXXXX")
server=
cleanup() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The server loads every cookie of its file whatever display it names; clients look theirs up
# by display number, which is known only once the server has picked it.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
touch "$dir/server.auth" "$dir/client.auth"
xauth -q -f "$dir/server.auth" add :0 . "$cookie"
mkfifo "$dir/displayfd"
Xvfb -displayfd 3 -auth "$dir/server.auth" -nolisten tcp -screen 0 "${VIRTUAL_SCREEN:-1280x1024x24}" \
  3>"$dir/displayfd" 2>"$dir/server.log" &
server=$!
if ! read -r -t 30 number <"$dir/displayfd" || [[ ! $number =~ ^[0-9]+$ ]]; then
  echo "virtual-display.sh: the X server did not start:" >&2
  cat "$dir/server.log" >&2
  exit 70
fi

export DISPLAY=":$number" XAUTHORITY="$dir/client.auth"
xauth -q add "$DISPLAY" . "$cookie"
status=0
"$@" || status=$?
exit "$status"
