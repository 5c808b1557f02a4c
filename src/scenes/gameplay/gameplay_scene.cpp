// The level scene: the city and the level's tuning come from data files; each piece adds one
// part of the level, in the order the pieces' hooks must run.
#include "career/global_game_manager.h"
#include "platform/core/engine.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/scene_list.h"

namespace scenes {

void GameplaySceneBuilder::operator()(sp::Scene& scene) const {
  auto& paths = scene.engine().paths();
  // Names are under the data folder; an absolute path (a test's own city) is taken as it is.
  auto resolve = [&](const std::string& f) {
    return (!f.empty() && f.front() == '/') ? f : paths.dataFile(f);
  };
  const CityLayout city = loadCityLayout(resolve(cityFile));
  int levelIndex = 0;
  if (auto* root = GlobalGameManager::Instance(); root && root->levelDetails)
    levelIndex = root->levelDetails->selectedLevelNumer;
  LevelTuning level = loadLevelTuning(resolve(levelsFile), levelIndex);
  if (adjustLevel) adjustLevel(level);

  gameplay::GameplayContext ctx{scene, city, level};
  gameplay::addCityAndLevel(ctx);
  gameplay::addScreensAndHud(ctx);
  gameplay::addLevelManager(ctx);
  gameplay::addFeedbackHud(ctx);
  gameplay::addCombat(ctx);
  gameplay::addCityLife(ctx);
  gameplay::addPlayerForms(ctx);
  gameplay::addFormWeapons(ctx);
  gameplay::addPlayerManagers(ctx);
  if (missions)
    gameplay::addMissions(ctx);
  else if (levelTime > 0.f)
    gameplay::addLevelCountdown(ctx, levelTime);
  gameplay::addPlacedEnemies(ctx);
}

}  // namespace scenes
