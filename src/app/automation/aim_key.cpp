// auto.aim=enemy  each frame, drag the robot's aim pad toward the nearest live enemy.
#include <limits>

#include "app/automation/actions.h"
#include "app/automation/keys.h"
#include "platform/input/input.h"
#include "platform/packages/character.h"

namespace app::automation {

namespace {

// Turns the robot camera's heading onto the nearest object tagged "Enemy" by feeding aim-pad
// drags, as a finger on the pad would; stops dragging while no robot or enemy is about.
class EnemyAim : public sp::EngineSystem {
 public:
  explicit EnemyAim(sp::Engine& engine) : engine_(engine) {}

  void onFrameStart() override {
    sp::ThirdPersonCamera* cam = activeCamera();
    sp::Transform* enemy = cam ? nearestEnemy(cam->target->position()) : nullptr;
    sp::Input& in = sp::Input::of(engine_);
    if (!enemy) {
      if (dragging_) in.endAimDrag(cam ? cam->aimPad : pad_);
      dragging_ = false;
      pending_ = 0.f;
      return;
    }
    pad_ = cam->aimPad;
    if (!dragging_) in.beginAimDrag(pad_);
    dragging_ = true;
    sp::Vec3 to = enemy->position() - cam->target->position();
    float want = sp::math::toEuler(sp::math::lookRotation(sp::Vec3(to.x, 0.f, to.z))).y;
    // Last frame's drag reaches the camera only this frame.
    float turn = sp::math::deltaAngle(cam->yaw() + pending_, want);
    // A hand on the pad moves at most this far a frame.
    turn = sp::math::clamp(turn, -kMaxTurn, kMaxTurn);
    float sensitivity = cam->aimSensitivity > 0.f ? cam->aimSensitivity : 1.f;
    in.moveAimDrag(pad_, sp::Vec2(turn / sensitivity, 0.f));
    pending_ = turn;
  }

 private:
  static constexpr float kMaxTurn = 12.f;  // degrees a frame

  sp::ThirdPersonCamera* activeCamera() const {
    for (sp::ThirdPersonCamera* c : engine_.findObjectsOfType<sp::ThirdPersonCamera>())
      if (c->target && c->target->object().activeInHierarchy()) return c;
    return nullptr;
  }
  sp::Transform* nearestEnemy(const sp::Vec3& from) const {
    sp::Transform* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (sp::SceneObject* o : engine_.findAllWithTag("Enemy")) {
      float d = sp::math::distance(o->transform().position(), from);
      if (d < bestD) {
        bestD = d;
        best = &o->transform();
      }
    }
    return best;
  }

  sp::Engine& engine_;
  std::string pad_ = "AimPad";
  bool dragging_ = false;
  float pending_ = 0.f;  // degrees pushed last frame, not yet applied
};

const KeyRegistration aimKeyReg{
    "auto.aim", "auto.aim=enemy  each frame, turn the robot camera toward the nearest enemy",
    [](const std::string& value, Automation& a, std::string& error) {
      if (value != "enemy") {
        error = "auto.aim takes only \"enemy\", not \"" + value + "\"";
        return false;
      }
      aimAtEnemies(a.engine());
      return true;
    }};

}  // namespace

void aimAtEnemies(sp::Engine& engine) {
  if (!engine.system<EnemyAim>()) engine.addSystem<EnemyAim>(engine);
}

}  // namespace app::automation
