#pragma once
// The scene's registry of enemy, chase-car, civilian and chase-point templates, and the
// missions' garbage list.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

class EnemyContainer : public sp::Component {
  SP_COMPONENT(EnemyContainer)
 public:
  static EnemyContainer* enemyContainer();

  // Templates, except the chase cars: those are placed in the scene and handed out as they are.
  std::vector<sp::TemplateRef> enemies;
  std::vector<sp::Ref<sp::SceneObject>> aiCars;
  std::vector<sp::TemplateRef> civilians;
  std::vector<sp::TemplateRef> chasePoint;
  std::vector<sp::Ref<sp::SceneObject>> spawnedEnemies;
  std::vector<sp::Ref<sp::SceneObject>> spawnedAiCars;
  std::vector<sp::Ref<sp::SceneObject>> spawnedCivilians;
  std::vector<sp::Ref<sp::SceneObject>> spawnedChasePoint;
  sp::Vec3 tempPos{0.f};
  sp::TemplateRef Thaa;
  std::vector<sp::Ref<sp::SceneObject>> garbageCollector;
  std::vector<sp::Ref<sp::Transform>> spawnPosContainer;

  // The name of the running semi-mission (the mission system sets it); "Reach4" and "Reach5"
  // use the first chase point, every other the second.
  static std::function<std::string()>& currentSemiMissionName();

  // What a mission kind gets: a template, or for "Chase" a placed chase car.
  struct Pick {
    sp::TemplateRef source;
    sp::SceneObject* placed = nullptr;
    explicit operator bool() const { return source || placed; }
  };
  // "Enemies", "Chase", "MissionReach", anything else: civilians. None (logged) when the list
  // is empty or the entry is missing.
  Pick SelectPlayer(const std::string& type);
  // "Chase": a chase car itself; otherwise an inactive copy of SelectPlayer's pick.
  sp::SceneObject* SpawnEnemy(const std::string& enemytype);

  void onStart() override;
  void onDestroy() override;
};
