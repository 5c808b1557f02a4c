#!/usr/bin/env bash
# Plays the game: in a window when a display is there, else a short headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/steel-patrol
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$exe" --has-window-support >/dev/null 2>&1; then
  exec "$exe" "$@"
fi
exec "$exe" --headless --seconds 60 --summary "$@"
