// The level's missions (data/levels/missions.json): the selector and its groups, the mission
// marker ahead of the spawn and the chase's own, the drug deal, the reach points and the rescue's
// landing place, the cut scenes, both clocks, the RESCUE button and the tutorial.
#include "career/global_game_manager.h"
#include "combat/enemies/enemy_container.h"
#include "forms/player_manager.h"
#include "level/manager/game_layers.h"
#include "level/manager/local_game_manager.h"
#include "level/manager/timerscript.h"
#include "level/tutorial/tutorial_completion_script.h"
#include "level/tutorial/tutorial_manager.h"
#include "missions/capture_target.h"
#include "missions/drug_deal_manager.h"
#include "missions/idle_mission_parts.h"
#include "missions/mega_mission_manager.h"
#include "missions/mission_content.h"
#include "missions/reach_point.h"
#include "platform/anim/timeline_player.h"
#include "platform/gfx/camera.h"
#include "platform/packages/minimap.h"
#include "platform/physics/physics.h"
#include "scenes/gameplay/enemy_templates.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/gameplay/mission_scene_parts.h"
#include "scenes/models/city_life_models.h"
#include "services/custom_ads_manager.h"

namespace scenes::gameplay {

namespace {

using models::part;
using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

const Vec4 kBeacon{0.2f, 0.8f, 1.f, 0.8f};
const Vec4 kLanding{1.f, 0.75f, 0.1f, 1.f};
const Vec4 kGroupMarker{1.f, 0.2f, 0.15f, 0.8f};

// The mission's robots: the level's robot under the names the mission arrow looks for.
sp::TemplateRef renamed(const char* name, const char* kind) {
  auto base = enemyTemplate(kind);
  return sp::makeTemplate(name, [base](sp::SceneObject& o) {
    if (base) base->build(o);
  });
}

// A tall glowing column that shows a place from afar.
void beacon(sp::SceneObject& parent, const char* name, float height, const Vec4& c) {
  auto& b = parent.createChild(name);
  part(b, "Column", PrimitiveMesh::Cylinder, {0.f, height * 0.5f, 0.f}, {1.2f, height, 1.2f}, c);
  part(b, "Ring", PrimitiveMesh::Cylinder, {0.f, 0.05f, 0.f}, {6.f, 0.1f, 6.f}, c);
}

void trigger(sp::SceneObject& o, const Vec3& size, const Vec3& centre = Vec3(0.f)) {
  o.setLayer(layers::kTrigger);
  auto& box = o.addComponent<sp::BoxCollider>(size, centre);
  box.setTrigger(true);
}

// A reach point: a trigger with a beacon; the rescue one floats over a life raft. The trigger
// starts 8 m under the point, so a point up in the air takes the flying form to reach.
sp::TemplateRef reachPointTemplate(const char* name, bool rescue) {
  return sp::makeTemplate(name, [rescue](sp::SceneObject& o) {
    trigger(o, {12.f, 16.f, 12.f});
    o.addComponent<sp::Rigidbody>().setKinematic(true);
    o.addComponent<ReachPoint>();
    o.addComponent<sp::MinimapMarker>().color = kBeacon;
    beacon(o, "Beacon", 40.f, kBeacon);
    if (rescue) {
      part(o, "Raft", PrimitiveMesh::Cylinder, {0.f, -0.4f, 0.f}, {4.f, 0.5f, 4.f},
           Vec4(0.95f, 0.45f, 0.1f, 1.f));
      part(o, "Civilian_Father", PrimitiveMesh::Capsule, {0.f, 0.6f, 0.f}, {0.5f, 1.7f, 0.5f},
           Vec4(0.2f, 0.3f, 0.7f, 1.f));
    }
  });
}

sp::TemplateRef dealTemplate(const std::string& kind) {
  if (kind == "van")
    return sp::makeTemplate("DealVan", [](sp::SceneObject& o) {
      models::buildCarBody(o, models::CarShape::Van, Vec4(0.15f, 0.15f, 0.18f, 1.f));
      o.addComponent<sp::BoxCollider>(Vec3{2.f, 2.2f, 4.8f}, Vec3{0.f, 1.1f, 0.f});
    });
  return sp::makeTemplate("DealCrate", [](sp::SceneObject& o) {
    part(o, "Crate", PrimitiveMesh::Box, {0.f, 0.45f, 0.f}, {0.9f, 0.9f, 0.9f},
         Vec4(0.55f, 0.38f, 0.18f, 1.f));
    part(o, "Band", PrimitiveMesh::Box, {0.f, 0.45f, 0.f}, {0.95f, 0.15f, 0.95f},
         Vec4(0.2f, 0.2f, 0.2f, 1.f));
    o.addComponent<sp::BoxCollider>(Vec3{0.9f, 0.9f, 0.9f}, Vec3{0.f, 0.45f, 0.f});
  });
}

// A marker that starts the group of `type` when the player enters it (the start by choice).
void missionMarker(GameplayContext& ctx, const std::string& name, const Vec3& at,
                   const Vec4& colour, const std::string& type,
                   const std::shared_ptr<std::vector<sp::Ref<sp::SceneObject>>>& markers) {
  auto& marker = ctx.scene.createObject(name);
  marker.transform().setPosition(at);
  trigger(marker, {6.f, 4.f, 6.f}, {0.f, 2.f, 0.f});
  marker.addComponent<sp::Rigidbody>().setKinematic(true);
  beacon(marker, "Beacon", 12.f, colour);
  marker.addComponent<sp::MinimapMarker>().color = colour;
  markers->emplace_back(&marker);
  marker.addComponent<TutorialCompletionScript>().OnEnterEvent.add([markers, type] {
    // No type: the level's own mission, through the untyped start.
    if (auto* l = LocalGameManager::instance())
      type.empty() ? l->StartLevelMission() : l->StartByChoice(type);
    for (auto& m : *markers)
      if (auto* o = m.get()) o->setActive(false);
  });
}

// A cut scene: child 0 its camera, child 1 a 7 s timeline that switches the camera on, then off.
void cutScene(GameplayContext& ctx, const char* name, const Vec3& at) {
  auto& o = ctx.scene.createObject(name);
  o.transform().setPosition(at);
  auto& camObj = o.createChild("CutSceneCamera");
  camObj.transform().setLocalPosition({0.f, 45.f, -25.f});
  camObj.transform().setLocalRotation(sp::math::fromEuler({35.f, 0.f, 0.f}));
  camObj.addComponent<sp::Camera>().depth = 50.f;
  camObj.setActive(false);
  auto& timeline = o.createChild("Timeline").addComponent<sp::TimelinePlayer>();
  timeline.duration = ReachPoint::kControlsBackDelay;
  sp::Ref<sp::SceneObject> cam(&camObj);
  timeline.addMarker(0.0, [cam] {
    if (auto* c = cam.get()) c->setActive(true);
  });
  timeline.addMarker(timeline.duration - 0.05, [cam] {
    if (auto* c = cam.get()) c->setActive(false);
  });
}

// "ParkingPoint": active for lookups by name, shut until a rescue opens its pad and beacon.
void parkingPoint(GameplayContext& ctx, const Vec3& at) {
  auto& o = ctx.scene.createObject(ReachPoint::kParkingPoint);
  o.transform().setPosition(at);
  o.addComponent<sp::Rigidbody>().setKinematic(true);
  o.addComponent<ReachPoint>();
  auto& marker = o.addComponent<sp::MinimapMarker>();
  marker.color = kLanding;
  marker.setEnabled(false);
  auto& pad = o.createChild("LandingPad");
  trigger(pad, {10.f, 8.f, 10.f}, {0.f, 4.f, 0.f});
  part(pad, "Pad", PrimitiveMesh::Cylinder, {0.f, 0.05f, 0.f}, {9.f, 0.1f, 9.f}, kLanding);
  part(pad, "H", PrimitiveMesh::Box, {0.f, 0.12f, 0.f}, {1.f, 0.05f, 5.f},
       Vec4(1.f, 1.f, 1.f, 1.f));
  pad.setActive(false);
  auto& b = o.createChild("Beacon");
  beacon(b, "Column", 40.f, kLanding);
  b.setActive(false);
}

// The capture's suspect: an orange prison suit, no weapons; gives up on contact.
sp::TemplateRef suspectTemplate() {
  return sp::makeTemplate("Suspect", [](sp::SceneObject& o) {
    const Vec4 suit(1.f, 0.55f, 0.05f, 1.f);
    part(o, "Legs", PrimitiveMesh::Box, {0.f, 0.45f, 0.f}, {0.45f, 0.9f, 0.3f}, suit);
    part(o, "Torso", PrimitiveMesh::Box, {0.f, 1.2f, 0.f}, {0.5f, 0.65f, 0.3f}, suit);
    part(o, "Head", PrimitiveMesh::Sphere, {0.f, 1.7f, 0.f}, {0.3f, 0.3f, 0.3f},
         Vec4(0.85f, 0.65f, 0.5f, 1.f));
    beacon(o, "Beacon", 8.f, Vec4(1.f, 0.55f, 0.05f, 0.6f));
    o.setLayer(layers::kTrigger);
    o.addComponent<sp::SphereCollider>(2.5f, Vec3(0.f, 1.f, 0.f), true);
    o.addComponent<sp::Rigidbody>().setKinematic(true);
    o.addComponent<sp::MinimapMarker>().color = Vec4(1.f, 0.55f, 0.05f, 1.f);
    o.addComponent<CaptureTarget>();
  });
}

// "DropPoint": the station yard where a caught suspect is handed in; shut until a catch.
void dropPoint(GameplayContext& ctx, const Vec3& at) {
  auto& o = ctx.scene.createObject(CaptureDropPoint::kName);
  o.transform().setPosition(at);
  o.addComponent<sp::Rigidbody>().setKinematic(true);
  o.addComponent<CaptureDropPoint>();
  auto& marker = o.addComponent<sp::MinimapMarker>();
  marker.color = kLanding;
  marker.setEnabled(false);
  auto& yard = o.createChild("Yard");
  trigger(yard, {10.f, 6.f, 10.f}, {0.f, 3.f, 0.f});
  part(yard, "Slab", PrimitiveMesh::Box, {0.f, 0.05f, 0.f}, {9.f, 0.1f, 9.f},
       Vec4(0.2f, 0.35f, 0.9f, 1.f));
  yard.setActive(false);
  auto& b = o.createChild("Beacon");
  beacon(b, "Column", 40.f, Vec4(0.2f, 0.35f, 0.9f, 0.8f));
  b.setActive(false);
}

}  // namespace

void LevelMissionStarter::onUpdate() {
  if (started) return;
  auto* lgm = LocalGameManager::instance();
  if (!lgm) return;
  // A level picked for its mission (MODES, MISSION, NEXT) opens on it: its statement is the
  // opening pop-up, not an empty one with the mission 2 s after OK. The groups take their first
  // frame first.
  if (lgm->levelDetails && lgm->levelDetails->selectedModeType == SelectedModeType::MISSION &&
      !lgm->gameSettings.isObjectiveOkClicked) {
    if (++missionModeFrames > 1) start();
    return;
  }
  if (!lgm->gameSettings.isObjectiveOkClicked) return;
  auto* tutorial = TutorialManager::instance();
  if (tutorial && tutorial->currentTutorial) {
    waited = 0.f;
    return;
  }
  waited += engine().time().deltaTime();
  if (waited < kDelay) return;
  started = true;
  start();
}

void LevelMissionStarter::start() {
  started = true;
  if (auto* lgm = LocalGameManager::instance()) lgm->StartLevelMission();
  for (auto& m : markers)
    if (auto* o = m.get()) o->setActive(false);
}

void addMissions(GameplayContext& ctx) {
  const MissionContent content =
      loadMissionContent(ctx.scene.engine().paths().dataFile("levels/missions.json"));
  const Vec3 spawn = ctx.city.playerSpawn.empty() ? Vec3(0.f) : ctx.city.playerSpawn.front();
  const Vec3 markerAt = spawn + sp::math::kForward * content.markerAhead;

  // The enemy container's entries carry the names the mission arrow looks for.
  if (EnemyContainer* reg = ctx.enemyContainer) {
    reg->enemies = {renamed("AiRobot1", "robot"), renamed("AiRobot2", "robot")};
    reg->chasePoint = {reachPointTemplate("ReachPointWater", true),
                       reachPointTemplate("ReachPoint", false)};
    reg->civilians = {suspectTemplate()};
  }

  auto& root = ctx.scene.createObject("MegaMissionManager");
  auto& mega = root.addComponent<MegaMissionManager>();
  mega.objectiveEnd = content.objectiveEnd;
  mega.objectiveStartShooting = content.objectiveStartShooting;
  mega.rescueMissionObjectives = content.rescueMissionObjectives;
  mega.objectiveStartCarChase = content.objectiveStartCarChase;
  root.addComponent<TimeManager>();
  root.addComponent<StuntAndDistanceManager>();
  root.addComponent<KilometersHandler>();
  auto& points = root.createChild("MissionPoints");
  int pointCount = 0;
  auto point = [&](const Vec3& offset) {
    auto& p = points.createChild("Point" + std::to_string(pointCount++));
    p.transform().setPosition(markerAt + offset);
    return sp::Ref<sp::Transform>(&p.transform());
  };
  std::optional<Vec3> drop, chaseAt;
  bool levelMissionFound = false;
  for (size_t gi = 0; gi < content.groups.size(); ++gi) {
    const auto& g = content.groups[gi];
    auto& go = root.createChild(missionNameText(g.kind));
    auto& group = go.addComponent<MissionManager>();
    group.missionName = g.kind;
    for (size_t mi = 0; mi < g.missions.size(); ++mi) {
      const auto& m = g.missions[mi];
      const bool levels = !ctx.level.mission.empty() && m.name == ctx.level.mission;
      if (levels) {
        levelMissionFound = true;
        mega.levelGroup = static_cast<int>(gi);
        group.levelMission = static_cast<int>(mi);
      }
      if (m.dropPoint && (levels || !drop)) drop = markerAt + *m.dropPoint;
      auto& so = go.createChild(m.name);
      auto& semi = so.addComponent<SemiMission>();
      semi.missionStatement = m.statement;
      semi.startHeading = m.startHeading;
      semi.endHeading = m.endHeading;
      semi.totalEnemiesToSpawn = m.targets;
      semi.hasTimeLimit = m.timeLimit;
      semi.checkPeriod = m.checkPeriod;
      for (const auto& p : m.points) semi.position.push_back(point(p));
      if (m.aiMission) {
        semi.aiMission = true;
        auto& deal = so.createChild("DrugDeal").addComponent<DrugDealManager>();
        for (const auto& piece : m.deal) {
          deal.gm.push_back(dealTemplate(piece.kind));
          auto at = point(piece.point);
          at->setRotation(sp::math::fromEuler({0.f, piece.yaw, 0.f}));
          deal.lm.push_back(at);
        }
        semi.drug = &deal;
      }
      // One getaway car: the level's own chase's, else the first chase's (the container
      // hands out any of its cars).
      if (g.kind == MissionName::Chase && !m.points.empty() && (levels || !chaseAt))
        chaseAt = markerAt + m.points.front();
      group.semiMission.push_back(&semi);
    }
    mega.missions.push_back(&group);
  }
  if (!ctx.level.mission.empty() && !levelMissionFound)
    sp::log::warn("Missions: level ", ctx.level.index + 1, " names mission \"", ctx.level.mission,
                  "\", which no group holds; the level has none of its own");
  if (drop) dropPoint(ctx, *drop);
  if (chaseAt && ctx.enemyContainer)
    ctx.enemyContainer->aiCars.push_back(&addGetawayCar(ctx, *chaseAt));

  // The mission markers: the "Enemy" one ahead of the spawn and one for each group the file
  // places a marker for. The first one entered starts its group and switches them all off.
  // A level with a mission of its own starts it through the untyped start: from the "Enemy"
  // marker when its data says "marker", otherwise once the objective is read (and any tutorial
  // is over).
  auto markers = std::make_shared<std::vector<sp::Ref<sp::SceneObject>>>();
  const bool own = levelMissionFound;
  const bool byMarker = own && ctx.level.missionStart == "marker";
  missionMarker(ctx, "MissionMarker", markerAt, kLanding, byMarker ? "" : "Enemy", markers);
  for (const auto& g : content.groups)
    if (g.marker)
      missionMarker(ctx, std::string(missionNameText(g.kind)) + "Marker", markerAt + *g.marker,
                    kGroupMarker, missionNameText(g.kind), markers);
  // Picked for its mission (the mission mode), a level opens on it, a marker level too.
  GlobalGameManager* game = GlobalGameManager::Instance();
  const bool missionMode = game && game->levelDetails &&
                           game->levelDetails->selectedModeType == SelectedModeType::MISSION;
  if (own && (!byMarker || missionMode)) {
    auto& starter = root.addComponent<LevelMissionStarter>();
    for (auto& m : *markers) starter.markers.push_back(m);
  }

  parkingPoint(ctx, markerAt + content.parkingPoint);
  const char* cuts[] = {"BugatiCutScene", "Car2CutScene", "LamboCutScene", "LamboPoliceCutScene"};
  for (const char* c : cuts) cutScene(ctx, c, markerAt);

  addLevelCountdown(ctx, content.levelTime);
  auto& interstitial = ctx.scene.createObject("timerscript").addComponent<timerscript>();
  interstitial.timeOn = true;
  interstitial.onComplete.add([] { CustomAdsManager::ShowStaticInterstitial(); });

  addRescueButton(ctx, root);
  addTutorial(ctx);
}

}  // namespace scenes::gameplay
