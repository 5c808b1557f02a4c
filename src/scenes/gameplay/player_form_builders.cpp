#include "scenes/gameplay/player_form_builders.h"

#include <memory>
#include <string>

#include "combat/weapons/fly_player_shooter.h"
#include "forms/active_player_script.h"
#include "forms/car/car_radio_script.h"
#include "forms/car/custom_car_controller.h"
#include "forms/car/enable_boost_source_during_boost.h"
#include "forms/car/enable_jet_particles_if_nos_on.h"
#include "forms/car/police_lights.h"
#include "forms/car/steer_helper_custom.h"
#include "forms/flight/disable_animator_after_wings_open.h"
#include "forms/flight/flight_system.h"
#include "forms/flight/flying_object.h"
#include "forms/flight/local_camera_target.h"
#include "forms/health/player_car_health.h"
#include "forms/health/player_health_bike.h"
#include "forms/robot/character_custom_effects.h"
#include "forms/transfomation_particle_handler.h"
#include "level/manager/game_layers.h"
#include "level/manager/local_game_manager.h"
#include "level/screens/set_slider_value_based_on_health.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/procedural_clips.h"
#include "platform/gfx/gfx.h"
#include "platform/packages/bike.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/character.h"
#include "platform/packages/launcher.h"
#include "platform/physics/physics.h"
#include "scenes/models/bike_model.h"
#include "scenes/models/flying_vehicle_model.h"
#include "scenes/models/model_parts.h"
#include "scenes/models/police_car_model.h"
#include "scenes/models/robot_model.h"
#include "scenes/models/transformation_robot_model.h"

namespace scenes::gameplay {

namespace {

using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

// Called right after a form's object is created. ActivePlayerScript is added while the object is
// still switched on; everything the builders add later joins an object that is already inactive.
void makePlayerForm(sp::SceneObject& o) {
  o.setTag("Player");
  o.setLayer(layers::kPlayer);
  o.addComponent<ActivePlayerScript>();
  o.setActive(false);
}

// A burst of glowing sparks that dies with its object.
sp::TemplateRef sparkTemplate(const char* name, const Vec4& color, float size, float life) {
  // Captures by value because the template's function can run long after this call, when the
  // colour reference and the numbers passed in may be gone.
  return sp::makeTemplate(name, [=](sp::SceneObject& o) {
    auto& p = o.addComponent<sp::ParticleSystem>();
    p.looping = false;
    p.duration = 0.2f;
    p.startLifetime = life;
    p.startSize = size;
    p.startSpeed = 3.f;
    p.startColor = color;
    p.emissionRate = 60.f;
    // The last spark can start at 0.2 s and lives for `life`, so the object outlasts it by 0.1 s.
    // With life 0.4 the sparks are over at 0.6 s and the object goes at 0.7 s. A shorter delay
    // would cut off the last sparks.
    o.engine().destroy(o, life + 0.3f);
  });
}

struct Song {
  const char* name;
  int root;
  float bpm;
};
// A row added here reaches the radio's names, clips and song count together, since
// buildPoliceCarForm takes all three from this table.
constexpr Song kSongs[] = {{"Patrol Beat", 0, 112.f},
                           {"Night Shift", 5, 96.f},
                           {"Pursuit", 7, 132.f},
                           {"Downtown", 3, 104.f}};

// One sound source a child of `o`.
sp::AudioSource& addSource(sp::SceneObject& o, const char* name, sp::ClipRef clip, float volume,
                           bool loop) {
  // The source sits on a child of its own, so a component that belongs with the sound can be
  // attached there instead of on `o`, as the car's jet sound does.
  auto& s = o.createChild(name).addComponent<sp::AudioSource>();
  s.setClip(std::move(clip));
  s.setVolume(volume);
  s.setLoop(loop);
  return s;
}

}  // namespace

// Returns the robot inactive. The limbs in `model` carry everything attached below, so hit boxes,
// baton and foot triggers follow the animated hands and feet.
sp::SceneObject& buildRobotForm(sp::SceneObject& parent, int robotIndex) {
  auto& robot = parent.createChild("PoliceRobot");
  makePlayerForm(robot);
  auto& character = sp::addCharacter(robot);
  RobotModel model = buildRobotModel(robot, robotIndex);

  // Fists and boots strike in a swing; civilians and soldiers hear "TakeDamage" as an int.
  for (sp::Transform* limb : {model.leftHand, model.rightHand, model.rightFoot}) {
    // The left foot is not in the list, so only the right one can land a kick. Each box carries 25
    // damage.
    auto& box = sp::addMeleeHitBox(limb->object(), "HitBox", Vec3(0.f), Vec3(0.3f), 25.f);
    box.message.arg = sp::DamageArg::Int;
  }
  // The baton in the right fist: civilians who bump into it give up.
  auto& baton = model.rightHand->object().createChild("Danda");
  baton.setTag("Danda");
  baton.transform().setLocalPosition(Vec3(0.f, -0.05f, 0.3f));
  // A quarter turn about x lays the upright cylinder along the hand's z axis, so the baton points
  // forward out of the fist. Mesh and collider sit on the same object and turn together.
  baton.transform().setLocalEulerAngles(Vec3(90.f, 0.f, 0.f));
  auto& batonLook = baton.addComponent<sp::MeshRenderer>(
      PrimitiveMesh::Cylinder, models::flatMaterial("Baton", Vec4(0.1f, 0.1f, 0.12f, 1.f)));
  batonLook.meshScale = Vec3(0.07f, 0.3f, 0.07f);
  baton.addComponent<sp::CapsuleCollider>(0.05f, 0.6f);

  // Foot-step triggers under the boots, handed to the foot-step counter on the robot.
  robot.addComponent<sp::FootSteps>();
  auto& feet = model.root->createChild("FootPoints");
  auto& points = feet.addComponent<SetParentFootPoints>();
  for (sp::Transform* foot : {model.leftFoot, model.rightFoot}) {
    auto& t = foot->object().createChild("FootTrigger");
    t.addComponent<sp::SphereCollider>(0.12f, Vec3(0.f, -0.05f, 0.f), true);
    auto& trigger = t.addComponent<sp::FootStepTrigger>();
    // Comparing with model.leftFoot decides the side once. The same flag then picks the slot in
    // `points`, so a trigger's side and its slot cannot disagree.
    trigger.left = foot == model.leftFoot;
    (trigger.left ? points.leftTrigger : points.rightTrigger) = &trigger;
  }

  // The effect component lives on the same robot as the character whose events it serves. The
  // listeners below hold it by reference, so it must not be removed while the character can still
  // raise them.
  auto& fx = robot.addComponent<CharacterCustomEffects>();
  fx.leftArmParticle = sparkTemplate("MeleeTrail", Vec4(0.4f, 0.8f, 1.f, 1.f), 0.15f, 0.4f);
  // All four limbs share one template; a change to its colour or size shows on every limb.
  fx.rightArmParticle = fx.leftArmParticle;
  fx.leftLegParticle = fx.leftArmParticle;
  fx.rightLegParticle = fx.leftArmParticle;
  fx.powerupParticle = sparkTemplate("PowerUpBurst", Vec4(1.f, 0.85f, 0.2f, 1.f), 0.35f, 1.f);
  fx.jumpInitiateParticle = sparkTemplate("JumpDust", Vec4(0.7f, 0.7f, 0.65f, 1.f), 0.25f, 0.5f);
  fx.jumpLandParticle = sparkTemplate("LandDust", Vec4(0.7f, 0.7f, 0.65f, 1.f), 0.3f, 0.6f);
  auto& sprint = robot.createChild("SprintEffect");
  auto& trail = sprint.addComponent<sp::ParticleSystem>();
  trail.startColor = Vec4(0.3f, 0.7f, 1.f, 1.f);
  trail.startSize = 0.12f;
  trail.emissionRate = 30.f;
  // This trail is a child of the robot rather than a template like the others. It starts switched
  // off, and the `on` flag of onSprintEffect is passed along with PT::sprint.
  sprint.setActive(false);
  fx.sprintParticle = &sprint;
  // Two variants (negative robot index, and every other); our robots share their limbs.
  for (int k = 0; k < 2; ++k) {
    // Both passes add the same limbs, so index 0 and index 1 give the same result. The empty
    // customInventary entry keeps that list at two entries like the rest.
    fx.leftArms.emplace_back(model.leftHand);
    fx.rightArms.emplace_back(model.rightHand);
    fx.leftLegs.emplace_back(model.leftFoot);
    fx.rightLegs.emplace_back(model.rightFoot);
    fx.equippoints.emplace_back(model.rightHand);
    fx.customInventary.emplace_back();
  }
  using PT = ParticleAnimationType;
  // From here on the character's events are translated into particle calls. Melee passes its own
  // time on, sprint and airborne pass a position and an on/off flag, and the one-shot effects pass
  // a position with time 0.
  character.onMeleeEffect.add([&fx](float t) { fx.runParticleAnimation(PT::allMelee, t); }, &fx);
  character.onSprintEffect.add(
      [&fx](const Vec3& p, bool on) {
        fx.runParticleAnimationAtPositionWithBool(PT::sprint, p, on);
      },
      &fx);
  character.onAirborneEffect.add(
      [&fx](const Vec3& p, bool on) {
        fx.runParticleAnimationAtPositionWithBool(PT::airborne, p, on);
      },
      &fx);
  character.onJumpStartEffect.add(
      [&fx](const Vec3& p) { fx.runParticleAnimationAtPosition(PT::jumpInitiate, p, 0.f); }, &fx);
  character.onLandingEffect.add(
      [&fx](const Vec3& p) { fx.runParticleAnimationAtPosition(PT::jumpLand, p, 0.f); }, &fx);
  character.onPowerUpEffect.add(
      [&fx](const Vec3& p) { fx.runParticleAnimationAtPosition(PT::powerup, p, 0.f); }, &fx);
  return robot;
}

// The index picks the model and also goes into the object's name, so index 2 gives "PoliceCar2".
// Controller, health and steering help sit on the car itself, while body effects go on the model's
// parts.
sp::SceneObject& buildPoliceCarForm(sp::SceneObject& parent, int carIndex) {
  auto& car = parent.createChild("PoliceCar" + std::to_string(carIndex));
  makePlayerForm(car);
  auto& controller = sp::addCar(car);
  // Boost comes from the game's nitro button (LocalGameManager.NosPressed).
  controller.externalBoost = true;
  PoliceCarModel model = buildPoliceCarModel(car, carIndex);
  // Wheel i of the model is driven by wheel i of the controller, so both must list the four wheels
  // in the same order; otherwise a wheel would turn or steer with another's motion.
  for (int i = 0; i < 4; ++i) controller.wheelModels[i] = model.wheels[i];
  model.body->addComponent<CustomCarController>();
  car.addComponent<PlayerCarHealth>();
  car.addComponent<SteerHelperCustom>();

  // Exhaust jets, and the NOS flames that replace them while boosting.
  auto& jets = model.body->addComponent<EnableJetParticlesIfNosOn>();
  auto jet = models::glowMaterial("ExhaustJet", Vec4(0.35f, 0.7f, 1.f, 1.f));
  auto nos = models::glowMaterial("NosFlame", Vec4(1.f, 0.55f, 0.1f, 1.f));
  // One pass for each exhaust, left and right of the centre line. Both lists grow in the same
  // pass, so entry i of each belongs to the same exhaust.
  for (float x : {-0.5f, 0.5f}) {
    auto& j = models::addPart(*model.body, "Jet", PrimitiveMesh::Sphere, Vec3(x, -0.3f, -2.3f),
                              Vec3(0.18f, 0.18f, 0.3f), jet);
    auto& n = models::addPart(*model.body, "Nos", PrimitiveMesh::Sphere, Vec3(x, -0.3f, -2.6f),
                              Vec3(0.26f, 0.26f, 0.9f), nos);
    // Only the plain jets show at first. The flame is three times as long as the jet and sits 0.3
    // further back.
    n.setActive(false);
    jets.jetparticles.emplace_back(&j);
    jets.nosParticleSystem.emplace_back(&n);
  }
  auto& jetSound = addSource(car, "JetSound", sp::clips::engine("JetRoar", 110.f), 0.5f, true);
  // The roar is a loop, so it starts disabled. `jets` gets a reference to it, and the boost
  // component sits on the same child as the source.
  jetSound.setEnabled(false);
  jetSound.object().addComponent<EnableBoostSourceDuringBoost>();
  jets.jetSound = &jetSound;

  // The siren sits on the bar itself, so it is enabled when the bar starts it.
  auto& siren = model.lightBar->addComponent<sp::AudioSource>();
  // No clip is set on the source here. PoliceLights gets the source together with the two clips to
  // play on it.
  siren.setVolume(0.25f);
  siren.setLoop(true);
  auto& lights = model.lightBar->addComponent<PoliceLights>();
  lights.policeAudioSource = &siren;
  lights.policeAudioClips = {sp::clips::siren("SirenWail", 2.f),
                             sp::clips::siren("SirenYelp", 0.6f)};
  for (sp::Light* l : model.redLights) lights.RedLights.emplace_back(l);
  for (sp::Light* l : model.blueLights) lights.BlueLights.emplace_back(l);
  for (sp::SceneObject* f : model.flashers) lights.lights.emplace_back(f);

  auto& radio = car.addComponent<CarRadioScript>();
  radio.useTextSwitching = true;
  // Name and clip are added in the same pass, so an index into one list fits the other.
  for (const Song& s : kSongs) {
    radio.songNames.push_back(s.name);
    radio.clipsToPlay.push_back(sp::clips::musicLoop(s.name, s.root, s.bpm));
  }
  radio.totalSongs = static_cast<int>(std::size(kSongs));
  return car;
}

// The returned object is inactive and its animator disabled; both have to be switched on before
// the take-off can play.
sp::SceneObject& buildFlyingForm(sp::SceneObject& parent, int carIndex) {
  auto& fly = parent.createChild("FlyingCar" + std::to_string(carIndex));
  makePlayerForm(fly);
  fly.addComponent<sp::BoxCollider>(Vec3(1.8f, 0.8f, 4.2f));
  auto& body = sp::addRigidbody(fly, 30.f);
  body.setUseGravity(false);
  // Without gravity a hovering body can come to rest, and a resting body may be put to sleep by
  // the physics. Keeping it awake lets it respond at any moment.
  body.setKeepAwake(true);
  FlyingVehicleModel model = buildFlyingVehicleModel(fly, carIndex);
  model.wings->addComponent<DisableAnimatorAfterWingsOpen>();
  // The take-off's own animator (the level switches it on and off as the vehicle takes over).
  static const sp::AnimatorControllerPtr kTakeOff = [] {
    // Runs on the first call only; flying vehicles built later share the same controller, so it
    // must not be changed for one of them.
    auto c = std::make_shared<sp::AnimatorController>();
    c->addState("TakeOff", sp::AnimationClip{"TakeOff", 1.5f, false, {}});
    return c;
  }();
  fly.addComponent<sp::Animator>(kTakeOff).setEnabled(false);
  auto& flight = fly.addComponent<FlightSystem>();
  flight.wings = model.wings;
  flight.settingSpeed = 12.f;
  flight.MoveSpeed = 0.f;

  sp::ProjectileSettings shot;
  shot.speed = 160.f;
  shot.damage = 20.f;
  shot.tag = "Bullet";
  // Both guns fire from this one template, so speed, damage and tag are set in one place.
  auto bullet = sp::makeProjectileTemplate("FlyingCarBullet", shot, [](sp::SceneObject& o) {
    auto& r = o.addComponent<sp::MeshRenderer>(
        PrimitiveMesh::Sphere, models::glowMaterial("Tracer", Vec4(1.f, 0.9f, 0.3f, 1.f)));
    r.meshScale = Vec3(0.15f, 0.15f, 0.6f);
  });
  for (float x : {-1.2f, 1.2f}) {
    auto& gun = fly.createChild(x < 0 ? "LeftGun" : "RightGun");
    gun.transform().setLocalPosition(Vec3(x, -0.2f, 2.3f));
    auto& l = gun.addComponent<sp::WeaponLauncher>();
    l.Missile = bullet;
    // At 0.12 s between shots, a gun fires about eight times a second with 20 damage a shot.
    l.reloadTime = 0.12f;
  }
  fly.addComponent<sp::MultiWeaponLauncher>();
  fly.addComponent<FlyPlayerShooter>();
  fly.addComponent<FlyingObject>();
  auto& health = fly.addComponent<PlayerHealthBike>();
  // The bike uses the same health component with this flag on; here it is off, so flying into
  // something does not count as ramming.
  health.applyDamage = false;
  // Out of the level's pool, which the forms' health values come from.
  health.startingHealth = LocalGameManager::kFullHealth;
  fly.addComponent<LocalCameraTarget>();
  return fly;
}

sp::SceneObject& buildBikeForm(sp::SceneObject& parent, int robotIndex) {
  auto& bike = parent.createChild("PoliceBike");
  makePlayerForm(bike);
  auto& controller = sp::addBike(bike);
  BikeModel model = buildBikeModel(bike, robotIndex);
  // The controller leans this part of the model, not the bike object that carries the controller
  // and health.
  controller.leanModel = &model.leanModel->transform();
  auto& health = bike.addComponent<PlayerHealthBike>();
  health.applyDamage = true;
  health.startingHealth = LocalGameManager::kFullHealth;
  return bike;
}

namespace {
// Shows the transformation's sparks each time the robot appears (they switch themselves off).
class ShowSparksOnEnable : public sp::Component {
  SP_COMPONENT(ShowSparksOnEnable)
 public:
  sp::Ref<sp::SceneObject> sparks{"sparks"};
  // Sparks that have switched themselves off would stay off the next time the robot appears, so
  // they are switched on again here. An empty reference is skipped.
  void onEnabled() override {
    if (sp::SceneObject* s = sparks.get()) s->setActive(true);
  }
};
}  // namespace

// Skips makePlayerForm, so this robot has no "Player" tag, player layer or ActivePlayerScript. It
// is a show piece between two forms, not one the player controls.
sp::SceneObject& buildTransformationRobot(sp::SceneObject& parent, int carIndex, int robotIndex) {
  auto& tr = parent.createChild("TransformationRobot");
  buildTransformationRobotModel(tr, carIndex, robotIndex);
  auto& sparks = tr.createChild("TransformationSparks");
  sparks.transform().setLocalPosition(Vec3(0.f, 1.f, 0.f));
  auto& p = sparks.addComponent<sp::ParticleSystem>();
  p.startColor = Vec4(0.5f, 0.8f, 1.f, 1.f);
  p.startSize = 0.2f;
  p.startSpeed = 4.f;
  p.emissionRate = 40.f;
  sparks.addComponent<TransfomationParticleHandler>();
  sparks.setActive(false);
  // The reference is filled only after addComponent returns. Should the component be enabled while
  // being added, it finds no sparks and does nothing.
  tr.addComponent<ShowSparksOnEnable>().sparks = &sparks;
  tr.setActive(false);
  return tr;
}

sp::TemplateRef wreckedCarTemplate() {
  // Made on the first call and handed out again on later ones, so callers all share one template.
  static const sp::TemplateRef kWreck = sp::makeTemplate("WreckedCar", [](sp::SceneObject& o) {
    auto burnt = models::flatMaterial("Burnt", Vec4(0.12f, 0.1f, 0.09f, 1.f));
    auto rust = models::flatMaterial("Rust", Vec4(0.3f, 0.16f, 0.08f, 1.f));
    models::addPart(o, "Hull", PrimitiveMesh::Box, Vec3(0.f, 0.45f, 0.f), Vec3(1.8f, 0.6f, 4.f),
                    burnt);
    auto& cabin = models::addPart(o, "Cabin", PrimitiveMesh::Box, Vec3(0.f, 0.95f, -0.3f),
                                  Vec3(1.4f, 0.4f, 1.7f), rust);
    // The 8 degree roll makes the cabin look caved in.
    cabin.transform().setLocalEulerAngles(Vec3(0.f, 0.f, 8.f));
    auto& smoke = o.createChild("Smoke");
    smoke.transform().setLocalPosition(Vec3(0.f, 1.3f, 0.f));
    auto& p = smoke.addComponent<sp::ParticleSystem>();
    p.startColor = Vec4(0.25f, 0.25f, 0.25f, 1.f);
    p.startSize = 0.8f;
    p.startSpeed = 1.5f;
    p.emissionRate = 12.f;
    // Runs for each wreck as it is built, so every copy counts its own 15 seconds and nobody has
    // to track or remove it. Hull and smoke go together.
    o.engine().destroy(o, kWreckLifetime);
  });
  return kWreck;
}

}  // namespace scenes::gameplay
