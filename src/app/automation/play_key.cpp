// auto.play=MODE:LEVEL[:CAR:ROBOT]: at the first frame of "MainMenu", select as the menu would
// and load "Gameplay". LEVEL is an index (0 is level 1); a locked level fails the run.
#include <charconv>

#include "app/automation/keys.h"
#include "career/constants.h"
#include "career/global_game_manager.h"

namespace app::automation {

namespace {

// The whole text must be an integer from 0 up. "-1" parses but is refused, which leaves -1 free to
// mean "not given" for the car and robot. out may have been written even when the result is false.
bool readInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc{} && end == s.data() + s.size() && out >= 0;
}

// Empty parts are kept, so "career:" gives "career" and "", and readInt then refuses the second.
// The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> splitColons(std::string_view s) {
  std::vector<std::string_view> out;
  while (true) {
    std::size_t c = s.find(':');
    out.push_back(s.substr(0, c));
    if (c == std::string_view::npos) break;
    s = s.substr(c + 1);
  }
  return out;
}

int modeByName(std::string_view name) {
  if (name == "career") return 0;
  if (name == "survival") return 1;
  if (name == "mission" || name == "missions") return 2;
  return -1;
}

const KeyRegistration playKey{
    "auto.play",
    "auto.play=MODE:LEVEL[:CAR:ROBOT]  at the menu's first frame play level index LEVEL "
    "(career, survival, mission); a locked level fails",
    [](const std::string& value, Automation& a, std::string& error) {
      auto parts = splitColons(value);
      int mode = parts.empty() ? -1 : modeByName(parts[0]);
      int level = 0, car = -1, robot = -1;
      // The size is tested before parts[1] is touched. Car and robot come together or not at all,
      // so three parts are refused; "career:0:1:2" means mode 0, level 0, car 1, robot 2.
      bool ok = mode >= 0 && (parts.size() == 2 || parts.size() == 4) && readInt(parts[1], level);
      if (ok && parts.size() == 4) ok = readInt(parts[2], car) && readInt(parts[3], robot);
      if (!ok) {
        error = "\"" + value +
                "\" should be MODE:LEVEL[:CAR:ROBOT] (MODE career, survival or "
                "mission; numbers from 0)";
        return false;
      }
      When when;
      when.scene = GlobalStringsContainer::MAINMENU;
      // The parsed numbers are copied into the action, and the level is looked up only when it
      // runs, because the game root and its lock states are read at that moment. A returned text
      // is the reason for failure; an empty one means success.
      a.schedule(when, "play " + value, [mode, level, car, robot](Automation& au) -> std::string {
        auto* root = GlobalGameManager::Instance();
        if (!root || !root->levelDetails) return "no game root to select the level with";
        LevelBasicInfo* info = root->GetLevelInfo(level);
        if (!info) return "level index " + std::to_string(level) + " does not exist";
        if (info->locked) return "level index " + std::to_string(level) + " is locked";
        root->SetSelectedMode(mode);
        root->SetCurrentLevel(level);
        // Still -1 when the value had only two parts, in which case the car and robot already
        // selected stay as they are.
        if (car >= 0) root->SetCurrentCarIndex(car);
        if (robot >= 0) root->SetCurrentRobotIndex(robot);
        // Comes last, so the selections are in place before the level's scene is asked for.
        au.engine().loadScene(GlobalStringsContainer::GAMEPLAY);
        return "";
      });
      return true;
    }};

}  // namespace

}  // namespace app::automation
