#!/usr/bin/env bash
# Plays the game: in a window when a display is there; without one the bot plays career
# level 1 from fresh saves (a folder of its own, so a player's saves are never touched) and
# the run prints what happened.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${SP_EXECUTABLE:-build/release/steel-patrol}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$exe" --has-window-support >/dev/null 2>&1; then
  exec "$exe" "$@"
fi
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
echo "No display: the bot plays career level 1 headless."
"$exe" --headless --autoplay --summary --persistent-dir "$saves" --log-level warning "$@"
