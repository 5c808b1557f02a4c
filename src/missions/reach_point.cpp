#include "missions/reach_point.h"

#include "forms/flight/flight_system.h"
#include "forms/player_state_manager.h"
#include "foundation/level_link.h"
#include "missions/mega_mission_manager.h"
#include "platform/anim/timeline_player.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/minimap.h"
#include "platform/physics/rigidbody.h"

namespace {
void stopDead(sp::Rigidbody& body) {
  body.setKinematic(true);
  body.setVelocity(sp::Vec3{0.f});
  body.setAngularVelocity(sp::Vec3{0.f});
}

void endMissionAndLevel() {
  if (auto* mega = MegaMissionManager::megaMission()) mega->EndMission();
  if (LevelPort* l = level()) l->reachedEnd();
}
}  // namespace

const char* ReachPoint::cutSceneFor(int bikeIndex) {
  switch (bikeIndex) {
    case 0:
      return "BugatiCutScene";
    case 1:
      return "Car2CutScene";
    case 2:
      return "LamboCutScene";
    default:
      return "LamboPoliceCutScene";
  }
}

void ReachPoint::onTriggerBegin(sp::Collider& other) {
  // The player's body sends one notice per collider, and it may come back: only the first
  // arrival counts, or the mission would end (and the level complete) twice.
  if (reached_) return;
  sp::Rigidbody* body = other.attachedRigidbody();
  sp::SceneObject& who = body ? body->object() : other.object();
  if (!who.compareTag("Player") && !other.object().compareTag("Player")) return;
  reached_ = true;
  if (object().name() == kParkingPoint) {
    object().setActive(false);
    endMissionAndLevel();
    return;
  }
  if (body && who.getComponent<sp::CarController>()) {
    stopDead(*body);
    body->setKinematic(false);
  }
  auto* mega = MegaMissionManager::megaMission();
  const std::string running = mega ? mega->currentSemiMissionName : std::string();
  if (running != "Reach4" && running != "Reach5") {
    if (mega) mega->enableRope = false;
    endMissionAndLevel();
    return;
  }
  rescue(who);
}

void ReachPoint::rescue(sp::SceneObject& who) {
  if (auto* flight = who.getComponent<FlightSystem>()) {
    flight->setEnabled(false);
    if (auto* body = who.getComponent<sp::Rigidbody>()) stopDead(*body);
  }
  player = &who;
  object().setActive(false);
  who.setActive(false);

  const char* cut = cutSceneFor(PlayerStateManager::Selected_Bike_Index());
  sp::SceneObject* scene = engine().findObject(cut, true);
  sp::SceneObject* holder = scene ? scene->child(1) : nullptr;
  if (auto* timeline = holder ? holder->getComponent<sp::TimelinePlayer>() : nullptr)
    timeline->play();
  else
    sp::log::warn("ReachPoint: no cut scene \"", cut, "\" with a timeline on its child 1");

  who.transform().setPosition(transform().position());
  sp::Vec3 local = who.transform().localPosition();
  local.y = kCutSceneHeight;
  who.transform().setLocalPosition(local);
  who.transform().setLocalRotation(glm::normalize(sp::Quat(0.f, 0.f, 180.f, 0.f)));

  callLater(kEnableHelicarControls, kControlsBackDelay, &ReachPoint::enableHelicarControls);

  if (sp::SceneObject* parking = engine().findObject(kParkingPoint, true)) {
    if (auto* marker = parking->getComponent<sp::MinimapMarker>()) marker->setEnabled(true);
    for (int i = 0; i < 2; ++i)
      if (auto* c = parking->child(i)) c->setActive(true);
  } else {
    sp::log::warn("ReachPoint: no \"", kParkingPoint, "\" to open");
  }
}

void ReachPoint::enableHelicarControls() {
  sp::SceneObject* who = player.get();
  if (!who) return;
  who->setActive(true);
  if (auto* flight = who->getComponent<FlightSystem>()) flight->setEnabled(true);
  if (auto* body = who->getComponent<sp::Rigidbody>()) body->setKinematic(false);
}
