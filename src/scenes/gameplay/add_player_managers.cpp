// PlayerManager and PlayerStateManager, made after the forms and every listener of the
// active-player event. The robot's two control lists (robotStuff and robotControlData) hold
// the same objects, so every way back to the robot leaves it with its controls and camera.
#include "forms/flight/flight_view.h"
#include "forms/forms_tuning.h"
#include "forms/player_manager.h"
#include "forms/player_state_manager.h"
#include "level/manager/local_game_manager.h"
#include "platform/gfx/camera.h"
#include "platform/packages/bike.h"
#include "platform/packages/character.h"
#include "platform/packages/minimap.h"
#include "scenes/gameplay/gameplay_context.h"

namespace scenes::gameplay {

namespace {
std::vector<sp::Ref<sp::SceneObject>> refs(const std::vector<sp::SceneObject*>& list) {
  return {list.begin(), list.end()};
}
}  // namespace

void addPlayerManagers(GameplayContext& ctx) {
  sp::Minimap* map = nullptr;
  for (const auto& r : ctx.scene.roots())
    if (auto* m = r->getComponentInChildren<sp::Minimap>(true)) map = m;

  auto& obj = ctx.scene.createObject("PlayerManager");
  auto& pm = obj.addComponent<PlayerManager>();
  pm.robot = ctx.robot;
  pm.transformationRobot = ctx.transformationRobot;
  pm.PoliceCars = refs(ctx.policeCars);
  pm.robotCamera = ctx.robotCameraRig;
  pm.carCamera = ctx.carCameraRig;
  pm.ingameUICamera = ctx.ingameUICamera;
  pm.robotStuff = refs(ctx.robotControls);
  pm.carstuff = refs(ctx.carControls);
  pm.minimapPlayer = ctx.minimapIcon;
  pm.map = map;
  const FormsTuning& tuning = formsTuning();
  pm.carRideHeight = tuning.carRideHeight;
  pm.transformationWaitTime = tuning.transformationWait;
  pm.carToRobotWaitTime = tuning.carToRobotWait;
  pm.robotToCarWaitTime = tuning.robotToCarWait;
  pm.playerState = PlayerManager::Player::robot;
  if (ctx.robot) pm.currentPlayer = &ctx.robot->transform();
  if (ctx.levelManager) pm.gameSettings = &ctx.levelManager->gameSettings;
  ctx.playerManager = &pm;
  // The mission arrow of the guidance rig, switched by the mission's start and end.
  if (ctx.levelManager)
    for (const auto& r : ctx.scene.roots())
      if (r->name() == "GuidanceRig")
        if (auto* arrow = r->findChild("MissionArrow")) ctx.levelManager->arrows = arrow;
  // A creature's hit reaches the level's pool once, through the robot's own damage report.
  if (ctx.robot)
    if (auto* ch = ctx.robot->getComponent<sp::ThirdPersonCharacter>())
      ch->onDamage.add([](const sp::DamageRecord& r) {
        if (auto* m = LocalGameManager::instance()) m->RobotDamage(r);
      });

  auto& psm = ctx.scene.createObject("PlayerStateManager").addComponent<PlayerStateManager>();
  psm.robot = ctx.robot;
  psm.currentPlayer = ctx.robot;
  psm.robotControlData = refs(ctx.robotControls);
  psm.flyControlData = refs(ctx.flyControls);
  psm.bikeData = refs(ctx.bikeControls);
  psm.robots = {sp::Ref<sp::SceneObject>(ctx.robot)};
  psm.flyBikes = refs(ctx.flyBikes);
  if (ctx.bike) {
    psm.bike = ctx.bike;
    psm.bikes = {sp::Ref<sp::SceneObject>(ctx.bike)};
  }
  psm.bikecamera = ctx.bikeCamera;
  psm.view = ctx.flightView;
  psm.map = map;
  ctx.playerStateManager = &psm;
}

}  // namespace scenes::gameplay
