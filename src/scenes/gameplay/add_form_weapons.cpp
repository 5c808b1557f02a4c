// The player's weapons on the forms built before: two barrels and a locked launcher on each
// police car, shoulder guns and the thrown fireball on the robot, guns and a launcher on each
// flying vehicle; the fire, throw and launcher buttons and the robot's aim pad; the walkers'
// and turrets' targets.
#include "career/global_game_manager.h"
#include "combat/enemies/mech_enemy_ai.h"
#include "combat/weapons/custom_weapon_controller.h"
#include "forms/flight/flight_system.h"
#include "forms/robot/robot_aim.h"
#include "forms/robot/robot_throw.h"
#include "level/manager/local_game_manager.h"
#include "platform/anim/animator_controller.h"
#include "platform/input/input.h"
#include "platform/packages/character.h"
#include "platform/packages/creature_ai.h"
#include "platform/packages/touch_controls.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_rect.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/gameplay/hud_widgets.h"
#include "scenes/models/robot_model.h"
#include "scenes/models/weapon_mounts.h"

namespace scenes::gameplay {

using sp::Vec2;
using sp::Vec3;
using sp::Vec4;

namespace {

// While the aim pad is dragged the robot turns with its camera.
class AimPadTurn : public sp::Component {
  SP_COMPONENT(AimPadTurn)
 public:
  sp::Ref<RotateRobotTowardsAimPoint> aim{"aim"};
  // Has to match the name of the pad panel that addFormWeapons creates.
  std::string pad = "AimPad";
  void onPostUpdate() override {
    if (aim && sp::Input::of(engine()).aimPad(pad).dragging) aim->RotateTowardsAimPoint();
  }
};

LocalGameManager* weaponsLevel() {
  return LocalGameManager::instance();
}

// A round button held down to fire.
sp::FireButton& holdButton(sp::SceneObject& parent, const std::string& name,
                           const std::string& text, Vec2 at, float size, const Vec4& color) {
  sp::SceneObject& o = hud::panel(parent, name, at, {size, size}, color);
  auto& label = o.addComponent<sp::Text>(text);
  label.fontSize = 22;
  label.color = sp::Color::white();
  return o.addComponent<sp::FireButton>();
}

// The robot's controller with the throw states added (a copy: the shared one stays as it is).
sp::AnimatorControllerPtr throwingController(sp::AnimatorControllerPtr base) {
  // An animator that has no controller yet starts from the robot's standard one.
  if (!base) base = robotAnimatorController();
  // A controller that already has the throw state is returned as it is, so a second call neither
  // copies it nor adds the states twice.
  for (const auto& st : base->states)
    if (st.name == CustomWeaponController::kThrowState) return base;
  auto copy = std::make_shared<sp::AnimatorController>(*base);
  models::addThrowStates(*copy);
  return copy;
}

// The forms' own control group of that name (shown and hidden with its form); without one, a
// group of ours that the player manager switches with `list`, hidden until its form is on.
sp::SceneObject& controlGroup(GameplayContext& ctx, const char* name,
                              std::vector<sp::SceneObject*>& list) {
  // An existing group is returned without being added to the list, so its visibility stays with
  // whoever made it.
  if (sp::SceneObject* g = ctx.controls->findChild(name)) return *g;
  sp::SceneObject& g = ctx.controls->createChild(name);
  g.addComponent<sp::UiRect>(1280.f, 720.f);
  g.setActive(false);
  list.push_back(&g);
  return g;
}

// Null when the model has no part at that path; the caller tests the fist before using it.
sp::SceneObject* robotModelPart(sp::SceneObject& robot, const char* path) {
  return robot.findDescendant(path);
}

}  // namespace

void addFormWeapons(GameplayContext& ctx) {
  const models::CombatTemplates& t = models::combatTemplates();
  const Vec4 kRed{0.8f, 0.15f, 0.1f, 0.9f}, kOrange{0.95f, 0.5f, 0.1f, 0.9f};
  sp::SceneObject* controls = ctx.controls;

  for (sp::SceneObject* car : ctx.policeCars)
    if (car) models::addCarWeapons(*car, t);

  for (const auto& root : ctx.scene.roots())
    for (FlightSystem* f : root->getComponentsInChildren<FlightSystem>(true))
      models::addFlyingWeapons(f->object(), t);

  if (sp::SceneObject* robot = ctx.robot) {
    RobotModel model;
    model.root = robotModelPart(*robot, "RobotBody");
    model.animator = robot->getComponent<sp::Animator>();
    if (sp::SceneObject* fist = robotModelPart(*robot, "RightArm/Fist"))
      model.rightHand = &fist->transform();
    if (!model.animator) model.animator = &robot->addComponent<sp::Animator>();
    model.animator->setController(throwingController(model.animator->controller()));
    CustomWeaponController& weapons = models::addRobotWeapons(*robot, model, t);
    auto* character = robot->getComponent<sp::ThirdPersonCharacter>();

    if (controls) {
      sp::SceneObject& overlay = hud::panel(*controls, "ThrowOverlay", {0.f, 0.f}, {1280.f, 720.f},
                                            Vec4(1.f, 0.45f, 0.1f, 0.12f));
      overlay.setActive(false);
      auto& lock = robot->addComponent<DisableRobotMovementDuringFireballThrow>();
      lock.m_RobotInput = character;
      lock.overlayImage = &overlay;

      sp::SceneObject& robotButtons = controlGroup(ctx, "RobotControls", ctx.robotControls);
      auto& pad = hud::panel(robotButtons, "AimPad", {320.f, 40.f}, {560.f, 420.f},
                             Vec4(1.f, 1.f, 1.f, 0.04f));
      pad.addComponent<sp::AimPadArea>();
      auto& fire =
          holdButton(robotButtons, "RobotFireButton", "FIRE", {520.f, -220.f}, 130.f, kRed);
      sp::Ref<CustomWeaponController> w(&weapons);
      fire.onPress.add([w] {
        if (w) w->LaunchBullets(true);
      });
      fire.onRelease.add([w] {
        if (w) w->LaunchBullets(false);
      });
      sp::Button& thr = hud::button(robotButtons, "ThrowButton", "FIREBALL", {380.f, -270.f},
                                    {120.f, 80.f}, kOrange, [w] {
                                      if (w && !w->throwingFireBalls) w->ThrowFireball();
                                    });
      auto& jumpGuard = robotButtons.addComponent<DisableShootingButtonsDuringJump>();
      jumpGuard.character = character;
      jumpGuard.shootingButtons = {fire.object().getComponent<sp::Image>(),
                                   thr.object().getComponent<sp::Image>()};

      auto& aim = robot->addComponent<RotateRobotTowardsAimPoint>();
      aim.robotTransform = &robot->transform();
      if (ctx.robotCameraRig) aim.robotCamera = &ctx.robotCameraRig->transform();
      robot->addComponent<AimPadTurn>().aim = &aim;
    }
    for (MechEnemyAi* m : ctx.walkers) m->target = &robot->transform();
  }

  if (controls) {
    sp::SceneObject& carButtons = controlGroup(ctx, "CarControls", ctx.carControls);
    auto& fire = holdButton(carButtons, "CarFireButton", "GUNS", {520.f, -220.f}, 130.f, kRed);
    fire.onPress.add([] {
      if (auto* l = weaponsLevel()) l->ShootCarBullets(true);
    });
    fire.onRelease.add([] {
      if (auto* l = weaponsLevel()) l->ShootCarBullets(false);
    });
    // The launcher a weapon pickup unlocks is the car's: it goes with the car's buttons, where
    // the robot's fireball stands.
    if (sp::SceneObject* launcher =
            ctx.gameplayPanel ? ctx.gameplayPanel->findChild("carProjectileButton") : nullptr) {
      launcher->setParent(&carButtons, false);
      launcher->getComponent<sp::UiRect>()->setLocalPosition({380.f, -270.f});
    }
  }
  if (controls && !ctx.flyBikes.empty()) {
    sp::SceneObject& flyButtons = controlGroup(ctx, "FlyControls", ctx.flyControls);
    auto& guns = holdButton(flyButtons, "FlyingFireButton", "GUNS", {520.f, -220.f}, 130.f, kRed);
    guns.onPress.add([] {
      if (auto* l = weaponsLevel()) l->ShootFlyingCarBullets(true);
    });
    guns.onRelease.add([] {
      if (auto* l = weaponsLevel()) l->ShootFlyingCarBullets(false);
    });
    hud::button(flyButtons, "FlyingLauncherButton", "ROCKET", {380.f, -270.f}, {120.f, 80.f},
                kOrange, [] {
                  if (auto* l = weaponsLevel()) l->ShootFlyingCarLauncher();
                });
  }

  // Turrets aim at the flying vehicle of the chosen car.
  int carIndex = 0;
  if (auto* root = GlobalGameManager::Instance(); root && root->levelDetails)
    carIndex = root->levelDetails->selectedCarIndex;
  std::vector<FlightSystem*> jets;
  for (const auto& root : ctx.scene.roots())
    for (FlightSystem* f : root->getComponentsInChildren<FlightSystem>(true)) jets.push_back(f);
  if (!jets.empty()) {
    FlightSystem* jet = jets[static_cast<std::size_t>(carIndex) < jets.size() ? carIndex : 0];
    for (MechEnemyAi* m : ctx.turrets) {
      m->target = &jet->transform();
      if (auto* c = m->object().getComponent<sp::CreatureAI>())
        c->currentTarget = &jet->transform();
    }
  }
}

}  // namespace scenes::gameplay
