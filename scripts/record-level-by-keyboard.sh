#!/usr/bin/env bash
# Wins career level 1 in a window under Xvfb with real key events (xdotool) and records it: the
# kept recording tests/replays/level-1-in-the-window.sprec is made this way.
# Usage: scripts/record-level-by-keyboard.sh OUT.sprec [DISPLAY_NUMBER] [SCREENSHOT.png]
# The menus and the objective's OK take mouse clicks, as a player's would; the level itself is
# played on the keyboard only: T transforms, W drives, Space fires, D turns the robot. The run
# ends with SIGTERM on the complete screen, through the quit path.
set -euo pipefail
out=$1
num=${2:-95}
shot=${3:-}
here=$(cd "$(dirname "$0")/.." && pwd)
game=${GAME:-$here/build/release/steel-patrol}
work=$(mktemp -d)
Xvfb ":$num" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; cp "$work/log.txt" "${out%.sprec}.log" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$num"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# The 3D view at full resolution: the automatic scale follows this machine's frame times, which
# a replay watched in a window would not repeat pixel for pixel.
args=(--persistent-dir "$work/p" --record "$out" --dump-state "${out%.sprec}.dump.json"
  --set render.scale=1)
[ -n "$shot" ] && args+=(--screenshot "$shot")
stdbuf -oL -eL "$game" "${args[@]}" >"$work/log.txt" 2>&1 &
game_pid=$!
win=$(xdotool search --sync --pid "$game_pid" | head -1)
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
# Waits for a line of the game's log: the window's pace depends on the machine.
wait_log() {
  for _ in $(seq 600); do
    grep -q "$1" "$work/log.txt" && return 0
    sleep 0.2
  done
  echo "gave up waiting for: $1" >&2
  return 1
}
wait_log "Game state copied"; sleep "${MENU_WAIT:-10}"   # the splash, the menu
click 140 280; sleep 2.5                                # MODES
click 310 320; sleep 2.5                                # CAREER
click 200 255; wait_log "avigation mesh built"; sleep 2.5  # LEVEL 1 loads, its mesh
click 640 440; wait_log "Tutorial step: Transformer"   # OK on the objective
xdotool windowfocus --sync "$win"; sleep 1
xdotool key --window "$win" t; wait_log "Tutorial step: Drive"; sleep 1   # into the car
xdotool keydown --window "$win" w; sleep 2.5; xdotool keyup --window "$win" w  # drive
wait_log "Tutorial step: Fire"; sleep 0.5
xdotool keydown --window "$win" space; sleep 1.5; xdotool keyup --window "$win" space  # guns
sleep 0.5; xdotool key --window "$win" t; sleep 1.5    # back to the robot
# Both robots stand either side of the start: turn on the spot with the guns firing.
xdotool keydown --window "$win" space keydown --window "$win" d
wait_log "Level complete\|Level failed" || true
xdotool keyup --window "$win" d keyup --window "$win" space
sleep 2
kill -TERM "$game_pid"
wait "$game_pid" || true
grep -E "recording|Level complete|Level failed|Quit" "$work/log.txt" || true
