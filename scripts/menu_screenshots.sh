#!/usr/bin/env bash
# Screenshots of every menu screen at 1280x720 under Xvfb, from a fresh install each:
#   bash scripts/menu_screenshots.sh OUT_DIR [DISPLAY_NUMBER]
# Each screen is reached by clicks by path (docs/automation.md), 2 s after the menu shows.
set -euo pipefail
out="${1:?usage: menu_screenshots.sh OUT_DIR [DISPLAY_NUMBER]}"
num="${2:-85}"
game="$(dirname "$0")/../build/release/steel-patrol"
mkdir -p "$out"
M=MainMenuPanel/GarageMenuCanvas/MainPanel
B=MainMenuPanel/GarageMenuCanvas/BottomBar
shot() {
  local name="$1" clicks="$2" dir
  dir=$(mktemp -d)
  local args=(--persistent-dir "$dir" --screenshot "$out/screenshot-$name.png" --frames 900)
  [ -n "$clicks" ] && args+=(--set "auto.click=$clicks")
  # The last run's server may still be going away: wait for its lock, and try again once.
  for _ in 1 2 3; do
    for _ in $(seq 50); do [ -e "/tmp/.X$num-lock" ] || break; sleep 0.1; done
    xvfb-run -n "$num" -s "-screen 0 1280x720x24" "$game" "${args[@]}" >"$out/$name.log" 2>&1 &&
      break
    sleep 1
  done
  rm -rf "$dir"
  echo "$out/screenshot-$name.png"
}
shot menu ""
shot garage "MainMenu@2:$B/Button3"
shot hangar "MainMenu@2:$B/Button2"
shot turntables "MainMenu@2:$M/PlayButton"
shot modes "MainMenu@2:$M/ModesButton"
shot levels "MainMenu@2:$M/ModesButton;MainMenu@2.5:MenuCanvas/ModeScreen/CareerButton"
shot thumbnails "MainMenu@2:$M/LevelsButton"
shot arena "MainMenu@2:$M/ArenaButton;MainMenu@2.5:MenuCanvas/ArenaScreen/Arena1"
shot bikes "MainMenu@2:$M/BikesButton"
shot shop "MainMenu@2:$B/Button1"
shot settings "MainMenu@2:$M/SettingsButton"
shot unlock "MainMenu@2:$M/UnlockOffer/UnlockButton"
