// The "level" section of the state dump.
#include "combat/enemies/cut_mesh_on_death.h"

#include <nlohmann/json.hpp>
#include "diagnostics/dump_values.h"
#include "forms/player_manager.h"
#include "level/manager/local_game_manager.h"
#include "level/manager/time_script.h"
#include "level/screens/objective_manager.h"
#include "level/screens/ui_manager.h"

namespace {
nlohmann::json text(const sp::Ref<sp::Text>& t) {
  return t ? nlohmann::json(t->text()) : nlohmann::json(nullptr);
}
}  // namespace

nlohmann::json LocalGameManager::dumpLevel() const {
  nlohmann::json pending = nlohmann::json::array();
  for (const char* name : {kStartMission, kCheckingForObjective, kSpawnEnemies, kSpawnRandomEnemy,
                           kReduceSpawnedEnemiesCount, kDisableCarProjectileBtn, kDegradeMinigun})
    if (isCallPending(name)) pending.push_back(name);
  nlohmann::json form = nullptr;
  if (auto* pm = PlayerManager::instance()) {
    form = {{"playerState", pm->playerState == PlayerManager::Player::robot ? "robot" : "car"},
            {"object", pm->currentPlayer ? pm->currentPlayer->object().name() : ""}};
    if (pm->currentPlayer) form["position"] = diagnostics::vec(pm->currentPlayer->position());
  }
  nlohmann::json enemies = nlohmann::json::array();
  for (auto* c : engine().findObjectsOfType<CutMeshOnDeath>()) {
    if (c->meshCutted) continue;
    enemies.push_back({{"name", c->object().name()},
                       {"type", enemyTypeName(c->enemyType)},
                       {"position", diagnostics::vec(c->transform().position())}});
  }
  auto* ui = UIManager::instance();
  auto* objective = ObjectiveManager::instance();
  auto* clock = TimeScript::instance();
  return {
      {"screen", ui ? ui->visiblePanel() : ""},
      {"timeScale", engine().time().timeScale()},
      {"startedAt", startedAt_},
      {"levelIndex", levelDetails->selectedLevelNumer},
      {"mode", static_cast<int>(levelDetails->selectedModeType)},
      {"collectedScore", collectedScore},
      {"scoreToCollect", levelDetails->scoreToCollect},
      {"currentHealth", currentHealth},
      {"maxHealth", maxHealth},
      {"isGameOver", isGameOver},
      {"won", won_},
      {"levelFail", levelFailReasonName(levelFail)},
      {"spawnedEnemiesCount", gameSettings.spawnedEnemiesCount},
      {"maximumEnemiesEnabledAtATime", gameSettings.maximumEnemiesEnabledAtATime},
      {"isObjectiveOkClicked", gameSettings.isObjectiveOkClicked},
      {"missionHoldsWin", gameSettings.missionHoldsWin},
      {"pendingCalls", pending},
      {"activeForm", form},
      {"liveEnemies", enemies},
      {"enemyDeaths", deaths_},
      {"enemyDespawns", despawns_},
      {"totalEnemiesKilled", totalEnemiesKilled},
      {"countdown", clock ? clock->dump() : nlohmann::json(nullptr)},
      {"hud",
       {{"inGameScoreText", text(newUI.inGameScoreText)},
        {"scoreObjectiveText", text(newUI.scoreObjectiveText)},
        {"enemyKilledText", text(newUI.enemyKilledText)},
        {"completecoinstext", text(newUI.completecoinstext)},
        {"healthFill", newUI.healthImage ? newUI.healthImage->fillAmount() : -1.f},
        {"objectiveText", objective ? text(objective->txt) : nullptr},
        {"objectivePanelShown", objective && objective->panel && objective->panel->activeSelf()}}},
  };
}
