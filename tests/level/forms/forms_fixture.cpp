#include "forms_fixture.h"

#include "career/global_game_manager.h"
#include "forms/active_player_script.h"
#include "platform/io/files.h"
#include "scenes/scene_list.h"

namespace sptest {

namespace {
void copyData(const std::string& from, const std::string& to, const std::string& name) {
  // A file that cannot be read is passed over silently, so the level then starts without it.
  if (auto text = sp::files::readText(sp::files::join(from, name)))
    sp::files::writeAtomic(sp::files::join(to, name), *text);
}
}  // namespace

bool FormsLevelTest::enterLevel(int carIndex, bool flight, bool bike) {
  // The shipped files, and one level entry of our own: with or without flight and the bike.
  std::string data = dir->file("data");
  std::string src = sourceDataDir();
  sp::files::createDirectory(sp::files::join(data, "city"));
  sp::files::createDirectory(sp::files::join(data, "levels"));
  // Every shipped file is there: a start stops on one missing.
  for (const char* f : {"StaticData.plist", "GameStateData.plist", "settings.json", "controls.json",
                        "city/city.json", "city/arena.json", "levels/missions.json",
                        "levels/arena.json", "city/life.json"})
    copyData(src, data, f);
  sp::files::writeAtomic(sp::files::join(data, "levels/levels.json"),
                         std::string("{\"default\": {\"flight\": ") + (flight ? "true" : "false") +
                             ", \"bike\": " + (bike ? "true" : "false") + "}, \"levels\": []}");
  sp::EngineConfig cfg;
  cfg.dataDir = data;
  makeEngine(cfg);
  scenes::registerGameScenes(*engine);
  engine->loadSceneNow(0);
  for (int i = 0; i < 2000 && engine->activeScene()->name() != "MainMenu"; ++i) engine->frame();
  if (engine->activeScene()->name() != "MainMenu") return false;
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (!root) return false;
  root->levelDetails->selectedCarIndex = carIndex;
  ActivePlayerScript::activePlayerEvent().add([this](sp::Transform* t) {
    ++activePlayerEvents;
    heard.push_back({now(), "active " + (t ? t->object().name() : std::string())});
  });
  PlayerManager::TransformedToCarEvent().add([this](bool v) {
    heard.push_back({now(), v ? "toCar true" : "toCar false"});
  });
  engine->loadScene(scenes::kGameplayScene);
  double t = runUntil(
      [] {
        auto* pm = PlayerManager::instance();
        return pm && pm->robot && pm->robot->activeInHierarchy();
      },
      5.0);
  // The forms are what is tested, not the win: in the shipped city's life the guns and the
  // bike find enough to score on to end the level mid-test.
  if (root->levelDetails) root->levelDetails->scoreToCollect = 1 << 30;
  return t >= 0.0;
}

FormsReport& FormsLevelTest::report() {
  // Dereferences the search result directly, so a FormsReport must already exist in the scene.
  return *engine->findObjectOfType<FormsReport>();
}

// Returns the time at which the condition held, or -1 on a timeout, so callers test for a result
// of at least 0.
double FormsLevelTest::runUntil(const std::function<bool()>& done, double maxSeconds) {
  if (done()) return now();
  double until = now() + maxSeconds;
  while (now() <= until) {
    engine->frame();
    if (done()) return now();
  }
  return -1.0;
}

}  // namespace sptest
