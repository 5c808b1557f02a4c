// The shipped city, level and mission files, checked by the loading run with the readers the
// level uses: a file with a field out of its kind or range stops the start naming the file.
#include "scenes/shipped_files.h"

#include "career/global_data_handler.h"
#include "combat/combat_content.h"
#include "level/content/level_content.h"
#include "missions/mission_content.h"
#include "scenes/gameplay/city_life_data.h"

namespace scenes {

namespace {
std::string cityCheck(const std::string& text, const std::string& path) {
  bool ok = false;
  std::string fault;
  parseCityLayout(text, path, ok, &fault);
  return fault;
}

// The tuning of every level entry, then their combat line-ups.
std::string levelsCheck(const std::string& text, const std::string& path) {
  bool ok = false;
  std::string fault;
  parseLevelTuning(text, path, kEveryLevel, ok, &fault);
  if (fault.empty()) parseCombatTuning(text, path, kEveryCombatLevel, &fault);
  return fault;
}
}  // namespace

void registerShippedFileChecks() {
  GlobalDataHandler::addShippedFileCheck("city/city.json", cityCheck);
  GlobalDataHandler::addShippedFileCheck("city/arena.json", cityCheck);
  GlobalDataHandler::addShippedFileCheck("city/life.json",
                                         [](const std::string& text, const std::string& path) {
                                           bool ok = false;
                                           std::string fault;
                                           parseCityLifeData(text, path, ok, &fault);
                                           return fault;
                                         });
  GlobalDataHandler::addShippedFileCheck("levels/levels.json", levelsCheck);
  GlobalDataHandler::addShippedFileCheck("levels/arena.json", levelsCheck);
  GlobalDataHandler::addShippedFileCheck("levels/missions.json",
                                         [](const std::string& text, const std::string& path) {
                                           bool ok = false;
                                           std::string fault;
                                           parseMissionContent(text, path, ok, &fault);
                                           return fault;
                                         });
}

}  // namespace scenes
