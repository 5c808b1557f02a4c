// PlayerManager and PlayerStateManager, made after the forms and every listener of the
// active-player event.
#include "level/local_game_manager.h"
#include "level/player_manager.h"
#include "level/player_state_manager.h"
#include "platform/packages/character.h"
#include "platform/packages/minimap.h"
#include "scenes/gameplay/gameplay_context.h"

namespace scenes::gameplay {

void addPlayerManagers(GameplayContext& ctx) {
  auto& obj = ctx.scene.createObject("PlayerManager");
  auto& pm = obj.addComponent<PlayerManager>();
  pm.robot = ctx.robot;
  for (auto* c : ctx.policeCars) pm.PoliceCars.emplace_back(c);
  pm.robotCamera = ctx.robotCameraRig;
  pm.carCamera = ctx.carCameraRig;
  for (auto* o : ctx.robotControls) pm.robotStuff.emplace_back(o);
  for (auto* o : ctx.carControls) pm.carstuff.emplace_back(o);
  for (const auto& r : ctx.scene.roots())
    if (auto* map = r->getComponent<sp::Minimap>()) pm.map = map;
  pm.playerState = PlayerManager::Player::robot;
  if (ctx.robot) pm.currentPlayer = &ctx.robot->transform();
  if (ctx.levelManager) pm.gameSettings = &ctx.levelManager->gameSettings;
  ctx.playerManager = &pm;
  // A creature's hit reaches the level's pool once, through the robot's own damage report.
  if (ctx.robot)
    if (auto* ch = ctx.robot->getComponent<sp::ThirdPersonCharacter>())
      ch->onDamage.add([](const sp::DamageRecord& r) {
        if (auto* m = LocalGameManager::instance()) m->RobotDamage(r);
      });

  auto& psm = ctx.scene.createObject("PlayerStateManager").addComponent<PlayerStateManager>();
  psm.robot = ctx.robot;
  psm.currentPlayer = ctx.robot;
  for (const auto& r : ctx.scene.roots())
    if (auto* map = r->getComponent<sp::Minimap>()) psm.map = map;
  ctx.playerStateManager = &psm;
}

}  // namespace scenes::gameplay
