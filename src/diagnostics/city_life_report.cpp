#include "diagnostics/city_life_report.h"

#include "city/city_links.h"
#include "city/guidance/pointing_arrow.h"
#include "city/people/civilian_ai_controller.h"
#include "city/people/npc.h"
#include "city/pickups/pickup_spawm_point.h"
#include "city/pickups/pickup_spawner_script.h"
#include "city/scenery/destroyable_static_object.h"
#include "city/scenery/self_destruct.h"
#include "city/traffic/enable_one_enemy_car_at_once.h"
#include "combat/enemies/arrow_script.h"
#include "level/manager/local_game_manager.h"
#include "platform/core/state_dump.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/traffic.h"

namespace {
nlohmann::json exactVec(const sp::Vec3& v) {
  return {v.x, v.y, v.z};
}
}  // namespace

void CityLifeReport::onCreate() {
  engine().stateDump().addSection(
      "city", [this] { return report(); }, this);
}

void CityLifeReport::onEnabled() {
  Pickup::PickupTriggeredEvent().add(this, &CityLifeReport::onPickup);
}

void CityLifeReport::onDisabled() {
  Pickup::PickupTriggeredEvent().remove(this, &CityLifeReport::onPickup);
}

void CityLifeReport::onPickup(PickupType type, Pickup*) {
  ++touches_[type];
}

nlohmann::json CityLifeReport::report() const {
  sp::Engine& e = engine();
  sp::Transform* player = city::currentPlayer();
  nlohmann::json j;
  if (player) {
    bool car = player->object().getComponent<sp::CarController>() != nullptr;
    j["player"] = {{"position", exactVec(player->position())},
                   {"forward", exactVec(player->forward())},
                   {"up", exactVec(player->up())},
                   {"form", car ? "car" : "robot"}};
  }
  nlohmann::json enemies = nlohmann::json::array();
  for (sp::SceneObject* o : e.findAllWithTag("Enemy")) {
    nlohmann::json en = {{"name", o->name()}, {"position", exactVec(o->transform().position())}};
    if (player) en["distance"] = sp::math::distance(o->transform().position(), player->position());
    enemies.push_back(en);
  }
  j["enemies"] = enemies;

  int walking = 0, surrendered = 0, dead = 0, fled = 0, attacking = 0;
  for (auto* c : e.findObjectsOfType<CivilianAiController>()) {
    if (c->isDead())
      ++dead;
    else if (c->hasSurrenderedOrDied())
      ++surrendered;
    else
      ++walking;
  }
  for (auto* n : e.findObjectsOfType<NPC>()) {
    fled += n->fled();
    attacking += n->attacking();
  }
  j["civilians"] = {{"walking", walking},
                    {"surrendered", surrendered},
                    {"dead", dead},
                    {"fled", fled},
                    {"attacking", attacking}};

  int standing = 0, broken = 0, detailShown = 0, hideout = 0, hideoutLeft = 0;
  for (auto* d : e.findObjectsOfType<DestroyableStaticObject>()) {
    (d->hits() > 0 ? broken : standing)++;
    if (d->objectToDisable() && d->objectToDisable()->activeSelf()) ++detailShown;
  }
  for (auto* s : e.findObjectsOfType<SelfDestruct>()) {
    hideout += !s->triggered();
    ++hideoutLeft;
  }
  const SceneryTally& t = sceneryTally();
  j["props"] = {{"standing", standing},
                {"broken", broken},
                {"detailShown", detailShown},
                {"hideoutStanding", hideout},
                {"hideoutLeft", hideoutLeft}};
  j["scenery"] = {{"hit", t.hit}, {"destroyed", t.cleanedUp}};
  LocalGameManager* level = LocalGameManager::instance();
  j["levelCarsDestroyed"] = level ? level->totalCarsDestroyed : -1;

  nlohmann::json traffic = nlohmann::json::array();
  for (auto* spawner : e.findObjectsOfType<sp::TrafficSpawner>())
    for (auto& car : spawner->cars())
      if (car) {
        nlohmann::json c = {{"name", car->name()},
                            {"position", exactVec(car->transform().position())}};
        if (player)
          c["distance"] = sp::math::distance(car->transform().position(), player->position());
        traffic.push_back(c);
      }
  j["traffic"] = traffic;
  int chase = 0;
  for (auto* c : e.findObjectsOfType<EnableOneEnemyCarAtOnce>()) chase += c->isActiveAndEnabled();
  j["chaseCarsActive"] = chase;

  nlohmann::json pickups = nlohmann::json::array();
  for (auto* p : e.findObjectsOfType<Pickup>()) {
    nlohmann::json o = {{"type", pickupTypeName(p->pickupType)},
                        {"position", exactVec(p->transform().position())}};
    if (p->spawnPoint) o["point"] = exactVec(p->spawnPoint->transform().position());
    pickups.push_back(o);
  }
  j["pickups"] = pickups;
  int points = 0, occupied = 0;
  nlohmann::json pointList = nlohmann::json::array();
  for (auto* pt : e.findObjectsOfType<PickupSpawmPoint>()) {
    ++points;
    occupied += pt->occupied;
    pointList.push_back(
        {{"position", exactVec(pt->transform().position())}, {"occupied", pt->occupied}});
  }
  j["pickupPoints"] = {{"total", points}, {"occupied", occupied}};
  j["pickupPointList"] = pointList;
  if (auto* s = e.findObjectOfType<PickupSpawnerScript>()) {
    nlohmann::json created;
    for (auto& [type, n] : s->createdByType()) created[pickupTypeName(type)] = n;
    j["spawner"] = {{"currentObjects", s->currentObjects},
                    {"currentWeaponPickups", s->currentWeaponPickups},
                    {"passes", s->passes()},
                    {"created", created},
                    {"removed", s->removedCount()}};
  }
  nlohmann::json touched;
  for (auto& [type, n] : touches_) touched[pickupTypeName(type)] = n;
  auto count = [this](PickupType t) {
    auto it = touches_.find(t);
    return it == touches_.end() ? 0 : it->second;
  };
  j["payouts"] = {{"touches", touched},
                  {"coins", count(PickupType::COIN) * kCoinPayout},
                  {"gems", count(PickupType::DIAMOND) * kGemPayout},
                  {"temp1", Pickup::temp1()}};

  nlohmann::json arrows;
  if (auto* a = e.findObjectOfType<PointingArrow>())
    arrows["mission"] = a->target() ? a->target()->name() : "";
  if (auto* a = e.findObjectOfType<ArrowScript>())
    arrows["enemy"] = a->target ? a->target->name() : "";
  j["arrows"] = arrows;
  return j;
}
