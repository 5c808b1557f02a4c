#!/usr/bin/env bash
# A game controller in the window, under Xvfb: the game plugs in SDL's virtual joystick
# (auto.controller), which reaches it through SDL's controller layer and its mapping like a
# real one; controller/play.json checks each step on the live dump: the window resized (the
# widgets laid out for the new size) and the F1 help naming the
# controller's buttons (F1 sent as a real key by xdotool), then in career level 1 the
# objective pop-up OKed with A, firing, transforming, driving, pausing with Start, the pause
# menu walked with the d-pad and the stick (RETRY, RESUME, HOME), back in the menu, and the
# controller unplugged.
#   controller_test.sh EXECUTABLE SCRIPT   (inside xvfb-run)
set -euo pipefail
exe=$1
script=$2
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
"$exe" --window 960x540 --seed 1 --persistent-dir "$saves" --script "$script" \
  --dump-state "$saves/dump.json" --log-level info >"$saves/log" 2>&1 &
pid=$!
window=$(timeout 60 xdotool search --sync --name '^Steel Patrol$' | head -1)
# Resized as a window manager would, then F1.
xdotool windowsize --sync "$window" 1024 576 windowfocus --sync "$window" key F1
status=0
wait "$pid" || status=$?
grep -E "script:|Gamepad|automation: controller" "$saves/log" || true
[ "$status" -eq 0 ] || { tail -40 "$saves/log"; exit "$status"; }
grep -q "Gamepad connected: Steel Patrol virtual controller" "$saves/log"
grep -q "Gamepad disconnected" "$saves/log"
grep -q "script: all .* steps passed" "$saves/log"
