#!/bin/bash
# The menus by keyboard and the HUD at the edges, in the window under Xvfb with real key events
# from xdotool; each picture is the run's last frame (docs/screenshot-*.png of
# docs/keys-and-screens.md), each dump beside it in the work folder.
#   bash scripts/look_demo.sh DISPLAY_NUMBER OUT_DIR
set -u
display=${1:-84}
out=${2:-docs}
game=build/release/steel-patrol
work=$(mktemp -d)
Xvfb ":$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=":$display"

# shot NAME SIZE QUIT "XDOTOOL STEP;..." [GAME ARGS...]: a step is an xdotool command or "sleep S".
shot() {
  local name=$1 size=$2 quit=$3 steps=$4
  shift 4
  local saves="$work/$name"
  mkdir -p "$saves"
  "$game" --window "$size" --seed 1 --persistent-dir "$saves" --set "auto.quitOn=scene:$quit" \
    --screenshot "$out/screenshot-$name.png" --dump-state "$saves/dump.json" "$@" \
    >"$saves/log.txt" 2>&1 &
  local pid=$!
  local w
  w=$(timeout 60 xdotool search --sync --name '^Steel Patrol$' | head -1)
  xdotool windowfocus --sync "$w"
  IFS=';' read -ra cmds <<<"$steps"
  for c in "${cmds[@]}"; do
    case "$c" in
      sleep*) sleep "${c#sleep }" ;;
      *) xdotool $c ;;
    esac
  done
  wait "$pid"
  echo "$name: exit $? ($out/screenshot-$name.png, $saves/dump.json)"
}

# Down shows the focus on DAILY REWARD, Tab moves it to PLAY, Down to MODES.
shot menu-keyboard-focus 1280x720 MainMenu+10 "sleep 7;key Down;sleep 0.4;key Tab;sleep 0.4;key Down"
shot menu-hover 1280x720 MainMenu+9 "sleep 7;mousemove 140 345"
# Return presses the objective's OK, Escape pauses, Down moves the focus to RETRY.
shot pause-keyboard-focus 1280x720 Gameplay+14 "sleep 14;key Return;sleep 2;key Escape;sleep 1;key Down" \
  --set auto.play=career:0
shot help-1280 1280x720 MainMenu+9 "sleep 7;key F1"
shot help-1920 1920x1080 MainMenu+9 "sleep 7;key F1"
shot level-hud-1280 1280x720 Gameplay+9 "sleep 13;key Return" --set auto.play=career:0
shot level-1920 1920x1080 Gameplay+8 "sleep 13;key Return" --set auto.play=career:0
# PLAY by keys: the turntables naming their items.
shot turntables 1280x720 MainMenu+10 "sleep 7;key Down;sleep 0.3;key Tab;sleep 0.3;key Return;sleep 1"
shot thumbnails 1280x720 MainMenu+10 \
  "sleep 7;key Down;sleep 0.3;key Tab;sleep 0.3;key Down;sleep 0.3;key Down;sleep 0.3;key Return;sleep 1;key Right;sleep 0.3;key Right"
