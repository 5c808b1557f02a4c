// The player's forms: the robot the level starts in, one police car per catalog car index (the
// chosen one waits inactive), the transformation robot, and where the level offers them one
// flying vehicle per car index and the bike; then their cameras and control groups, the
// minimap icon and the forms' report for the state dump.
#include "career/catalog_factories.h"
#include "career/global_game_manager.h"
#include "forms/active_player_script.h"
#include "level/manager/local_game_manager.h"
#include "level/screens/screen_cover.h"
#include "platform/core/state_dump.h"
#include "platform/packages/minimap.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/gameplay/hud_widgets.h"
#include "scenes/gameplay/player_form_builders.h"
#include "scenes/models/effect_models.h"
#include "scenes/models/model_parts.h"
#include "scenes/models/skid_marks.h"

namespace scenes::gameplay {

namespace {
// The minimap square (canvas pixels from the centre of the 1280 × 720 level canvas): 16 px
// from the right edge, its top 52 px down, below the slim title bar levels show.
constexpr float kMinimapSide = 160.f;
constexpr sp::Vec2 kMinimapAt{640.f - 16.f - kMinimapSide * 0.5f,
                              360.f - 52.f - kMinimapSide * 0.5f};
}  // namespace

void addPlayerForms(GameplayContext& ctx) {
  sp::Scene& scene = ctx.scene;
  auto* gm = GlobalGameManager::Instance();
  const int carIndex = gm ? gm->GetCurrentCarIndex() : 0;
  const int robotIndex = gm ? gm->GetCurrentRobotIndex() : 0;
  const int cars = std::max(1, gm && gm->carFactory
                                   ? static_cast<int>(gm->carFactory->allCarModelControllers.size())
                                   : 1);

  // The forms' root comes on 0.01 s after the level starts (model selection), at a spawn point.
  auto& root = scene.createObject("Player");
  root.setActive(false);
  auto& spawn = root.addComponent<SetPlayerPositionBasedOnSpawnPoint>();
  for (const auto& r : scene.roots())
    if (r->name() == "PlayerSpawnPoints")
      for (const auto& c : r->children()) spawn.spawnPoints.emplace_back(&c->transform());
  root.createChild("Spawn");  // keeps the robot at sibling position 1

  ctx.robot = &buildRobotForm(root, robotIndex);
  for (int i = 0; i < cars; ++i) ctx.policeCars.push_back(&buildPoliceCarForm(root, i));
  ctx.transformationRobot = &buildTransformationRobot(root, carIndex, robotIndex);
  if (ctx.level.flight)
    for (int i = 0; i < cars; ++i) ctx.flyBikes.push_back(&buildFlyingForm(root, i));
  if (ctx.level.bike) ctx.bike = &buildBikeForm(root, robotIndex);
  // Every form a blob shadow on the street (the flying ones fade with height).
  models::addBlobShadow(*ctx.robot, 0.9f);
  for (sp::SceneObject* car : ctx.policeCars) {
    models::addBlobShadow(*car, 1.7f);
    models::addSkidMarks(scene, *car);
  }
  for (sp::SceneObject* jet : ctx.flyBikes) models::addBlobShadow(*jet, 2.f);
  if (ctx.bike) models::addBlobShadow(*ctx.bike, 0.9f);

  addFormCameras(ctx);
  addFormControls(ctx);

  // The minimap follows the active form; its icon rides on it. It stands on the level's canvas
  // at the top right, under the permanent title bar that levels show too.
  auto& mapObj = ctx.hudCanvas ? hud::panel(*ctx.hudCanvas, "Minimap", kMinimapAt,
                                            {kMinimapSide, kMinimapSide}, sp::Vec4(0.f))
                               : scene.createObject("Minimap");
  mapObj.addComponent<sp::Minimap>().setFollowTarget(&ctx.robot->transform());
  if (ctx.hudCanvas)
    if (auto* cover = ctx.hudCanvas->getComponent<ScreenCover>())
      cover->covered.emplace_back(&mapObj);
  auto& icon = ctx.robot->createChild("MinimapPlayer");
  icon.addComponent<sp::MinimapMarker>().color = sp::Vec4(0.2f, 0.5f, 1.f, 1.f);
  ctx.minimapIcon = &icon;

  // Model selection: our robot model is built for the chosen robot index, so every entry up to
  // that index is the one robot.
  auto& selector = scene.createObject("ModelSelector")
                       .addComponent<EnableSelectedTransformationVehicleAndRobot>();
  for (int i = 0; i <= std::max(0, robotIndex); ++i)
    selector.robotCharacters.emplace_back(ctx.robot);

  scene.engine().stateDump().offer("forms", scene.createObject("FormsReport"));

  // What a destroyed car leaves: the level's wreck, unless the level brought its own.
  if (ctx.levelManager && !ctx.levelManager->objectContainer.wreckedCar)
    ctx.levelManager->objectContainer.wreckedCar = wreckedCarTemplate();
}

}  // namespace scenes::gameplay
