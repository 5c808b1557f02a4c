#pragma once
// A small mission scene: an enemy container with robot, chase-car and reach-point entries, the
// objective pop-up, and a selector with three groups: "Enemies" (two missions), "MissionReach"
// ("Reach4", "Reach5") and "Chase" (one mission).
#include <gtest/gtest.h>

#include "combat/enemies/enemy_container.h"
#include "level/screens/objective_manager.h"
#include "missions/drug_deal_manager.h"
#include "missions/mega_mission_manager.h"
#include "platform/services/service_hub.h"
#include "test_support.h"

namespace missiontest {

class MissionTest : public sptest::EngineTest {
 protected:
  void SetUp() override;
  // Builds the scene; the selected level is stored first.
  void build(int selectedLevel = 1);

  SemiMission* semi(int group, int index) const {
    return mega->missions[group]->semiMission[index].get();
  }
  std::vector<sp::AnalyticsService::Event> events() const {
    return sp::ServiceHub::get().analytics().events();
  }
  int completions = 0;
  MegaMissionManager* mega = nullptr;
  EnemyContainer* container = nullptr;
  ObjectiveManager* objective = nullptr;
  DrugDealManager* deal = nullptr;
  std::vector<sp::SceneObject*> chaseCars;
};

}  // namespace missiontest
