#!/bin/bash
# Real key events under Xvfb: the window's keyboard reaching each form's widgets. Each run
# plays career level 1 (or the flying level), presses OK on the objective, then xdotool sends
# keys to the window; the run's last frame is the screenshot (docs/keys-*.png).
#   bash scripts/keys_demo.sh DISPLAY_NUMBER OUT_DIR [DEMO...]   (default: every demo)
set -u
display=${1:-83}
out=${2:-docs}
shift 2
demos=("$@")
game=build/release/steel-patrol
work=$(mktemp -d)
Xvfb ":$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=":$display"

# run NAME LEVEL KEYS... : KEYS are xdotool steps ("key t", "keydown space", "sleep 2").
run() {
  local name=$1 level=$2
  shift 2
  local saves="$work/$name"
  mkdir -p "$saves"
  # Every level open, as after playing them.
  python3 -c 'import json,sys; json.dump({"Locked%d" % i: {"int": 1} for i in range(10)}, open(sys.argv[1], "w"))' \
    "$saves/prefs.json"
  "$game" --window 1280x720 --seed 5 --persistent-dir "$saves" --set "auto.play=career:$level" \
    --set auto.objectiveOk=1 --set "auto.quitOn=${QUIT:-scene:Gameplay+14}" ${EXTRA:-} \
    --screenshot "$out/keys-$name.png" --dump-state "$saves/dump.json" >"$saves/log.txt" 2>&1 &
  local pid=$!
  for _ in $(seq 1 300); do
    grep -q "automation: click GameplayCanvas/ObjectivePanel/ObjectiveOkButton" "$saves/log.txt" && break
    sleep 0.2
  done
  local win
  win=$(xdotool search --sync --pid "$pid" | head -1)
  xdotool windowfocus --sync "$win" 2>/dev/null
  sleep 1
  for step in "$@"; do
    # shellcheck disable=SC2086
    case "$step" in
      sleep*) sleep ${step#sleep } ;;
      # Waits (at most two minutes) for a line of the game's log.
      waitlog*)
        for _ in $(seq 1 600); do
          grep -q "${step#waitlog }" "$saves/log.txt" && break
          sleep 0.2
        done ;;
      # Ends the run now through the quit path (screenshot and dump as at any quit).
      interrupt) kill -INT "$pid" ;;
      *) xdotool $step ;;
    esac
  done
  wait "$pid"
  xdotool keyup space e 2>/dev/null
  echo "$name:"
  python3 - "$saves/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
c = d.get("combat", {})
print("  form", d.get("forms", {}).get("form"), "| shots", c.get("shots"),
      "| weapons", [(w.get("barrels"), w.get("fireballShots")) for w in c.get("weapons", [])])
PY
}

want() { [ ${#demos[@]} -eq 0 ] || [[ " ${demos[*]} " == *" $1 "* ]]; }

# Space as the robot, held into the last frame.
want robot-fire && run robot-fire 0 "sleep 9" "keydown space"
# E throws the robot's fireball.
want robot-fireball && run robot-fireball 0 "sleep 11" "key e"
# T makes the car at once; Space fires its guns.
want car-fire && run car-fire 0 "key t" "sleep 8" "keydown space"
# E as the car fires the launcher a real weapon pickup unlocks: T makes the car, the seek key
# drives it to the nearest weapon pickup (they spawn at random; rare strikes thin the enemies on
# the long drive), E once the log says it is taken. The drive often crosses the mission's marker,
# whose pop-up a click on its OK closes first (a click there without the pop-up meets nothing:
# the car's touch areas are at the edges). A drive that ends before a pickup is tried again.
launched() {
  python3 -c 'import json,sys; sys.exit(0 if json.load(open(sys.argv[1]))["combat"]["shots"]["fireball"] > 0 else 1)' \
    "$work/car-launcher/dump.json" 2>/dev/null
}
if want car-launcher; then
  for _ in 1 2 3; do
    rm -rf "$work/car-launcher"
    QUIT="scene:Gameplay+150" EXTRA="--set auto.seek=weapon --set auto.strike=300/6" run car-launcher 0 \
      "key t" "waitlog Weapon pickup: the car" "sleep 0.3" "mousemove 640 440" "click 1" \
      "sleep 0.3" "key e" "sleep 0.5" "interrupt"
    launched && break
  done
fi
# T, then F takes off; Space fires the flying vehicle's guns, E its rocket.
want flying-fire && run flying-fire 3 "key t" "sleep 2" "key f" "sleep 6" "keydown space"
want flying-rocket && run flying-rocket 3 "key t" "sleep 2" "key f" "sleep 8" "key e"
# The complete screen (the strikes win the level) and the fail screen (the robot stands idle
# after OK until the enemies wear the health down), each alone on the screen.
want complete && QUIT="levelComplete+3" EXTRA="--set auto.strike=300/2" run complete 0
want fail && QUIT="levelFail+2" run fail 0
