#!/usr/bin/env bash
# Plays career level 1 in a window under Xvfb with real key and mouse events (xdotool) and
# records it: the kept recording tests/replays/level-1-in-the-window.sprec is made this way.
# Usage: scripts/record-level-by-keyboard.sh OUT.sprec [DISPLAY_NUMBER] [SCREENSHOT.png]
# Menus and the on-screen GAS and GUNS buttons take mouse clicks; the form changes (T), the
# steering (A, D) and the melee (G) take keys. The run ends with SIGTERM, through the quit path.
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
sleep 1
args=(--persistent-dir "$work/p" --record "$out" --dump-state "${out%.sprec}.dump.json")
[ -n "$shot" ] && args+=(--screenshot "$shot")
stdbuf -oL -eL "$game" "${args[@]}" >"$work/log.txt" 2>&1 &
game_pid=$!
for _ in $(seq 50); do
  win=$(xdotool search --name "Steel Patrol" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
hold() { xdotool mousemove --window "$win" "$1" "$2" mousedown 1; sleep "$3"; xdotool mouseup 1; }
key() { xdotool key --window "$win" "$1"; }
# Waits for a line of the game's log: the window's pace depends on the machine.
wait_log() {
  for _ in $(seq 300); do
    grep -q "$1" "$work/log.txt" && return 0
    sleep 0.2
  done
  echo "gave up waiting for: $1" >&2
  return 1
}
# Looks around as a right-button drag does.
look() {
  xdotool mousemove --window "$win" 640 300 mousedown 3
  for _ in $(seq 10); do xdotool mousemove_relative -- "$1" 0; sleep 0.03; done
  xdotool mouseup 3
}
wait_log "Game state copied"; sleep "${MENU_WAIT:-10}"   # the splash, the menu
hold 140 280 0.1; sleep 2.5                          # MODES
hold 310 320 0.1; sleep 2.5                          # CAREER
hold 200 255 0.1; wait_log "navigation mesh built"; sleep 2.5  # LEVEL 1 loads
hold 640 440 0.1; wait_log "Tutorial step: Transformer"; sleep 1
key t; wait_log "Tutorial step: Drive"; sleep 1.5    # T turns the robot into the car
hold 880 660 2.5; wait_log "Tutorial step: Fire"     # hold GAS
hold 1160 580 1.5                                    # hold GUNS
key t; sleep 2                                       # back to the robot
for i in $(seq "${ROUNDS:-12}"); do                  # the robot's guns, sweeping the aim
  xdotool mousemove --window "$win" 1160 580 mousedown 1
  sleep 1.5
  xdotool mouseup 1
  hold 1020 630 0.1; sleep 0.4                          # a fireball
  if [ $((i % 2)) = 0 ]; then look 12; else look -12; fi
  grep -q "Level complete\|LevelComplete\|level complete" "$work/log.txt" && break
done
sleep 1
kill -TERM "$game_pid"
wait "$game_pid" || true
grep -E "recording|won|Quit" "$work/log.txt" || true
