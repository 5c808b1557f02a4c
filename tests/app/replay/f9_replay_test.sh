#!/usr/bin/env bash
# F9 in a window run that was not started with --record, under Xvfb: career level 1 with its
# navigation mesh built in the background (a fresh folder has none cached), F9 pressed as a
# real key (xdotool) after the enemies have walked on the mesh a while; the recording F9 wrote
# then replays headless frame for frame, the mesh taken at the frame the window took it.
#   f9_replay_test.sh EXECUTABLE   (inside xvfb-run)
set -euo pipefail
exe=$1
work=$(mktemp -d)
game=
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  tail -30 "$work/log" >&2
  exit 1
}
# Waits for a line of the game's log; the bound is generous for a loaded machine.
wait_log() {
  for _ in $(seq 1200); do
    grep -q "$1" "$2" && return 0
    sleep 0.1
  done
  fail "no \"$1\" in $2"
}
"$exe" --window 960x540 --seed 1 --persistent-dir "$work/p" --set "auto.play=career:0" \
  --set auto.objectiveOk=1 --set "auto.key=Gameplay@2:T;Gameplay@3:W=down;Gameplay@5:W=up" \
  --log-level info >"$work/log" 2>&1 &
game=$!
wait_log "Navigation mesh built in the background" "$work/log"
wait_log "Tutorial step: Drive" "$work/log"
sleep 2 # the enemies walk on the mesh meanwhile; F9 may come at any frame
window=$(timeout 60 xdotool search --sync --pid "$game" | head -1)
xdotool windowfocus --sync "$window" key F9
wait_log "recording: wrote" "$work/log"
kill -TERM "$game"
wait "$game" || true
game=
file=$(sed -n 's/.*recording: wrote \(.*\.sprec\) (.*/\1/p' "$work/log" | head -1)
[ -f "$file" ] || fail "F9 named no file"
"$exe" --replay "$file" --log-level info >"$work/replay" 2>&1 || {
  cat "$work/replay" >&2
  fail "the replay of $file did not match"
}
grep -E "replay:|in the background" "$work/replay"
grep -q "Navigation mesh built in the background" "$work/replay" ||
  fail "the replay built the mesh at once"
grep -q "frames, every one as recorded" "$work/replay" || fail "not every frame as recorded"
