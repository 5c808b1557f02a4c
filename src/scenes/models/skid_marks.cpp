#include "scenes/models/skid_marks.h"

#include <algorithm>

#include "platform/packages/car_controller.h"
#include "platform/physics/rigidbody.h"
#include "scenes/models/model_parts.h"

namespace scenes::models {

namespace {
constexpr float kSkidMarkWidth = 0.28f;
// Half the track and the rear axle behind the body's centre, when the car has no wheel models.
constexpr float kSkidMarkHalfTrack = 0.8f;
constexpr float kSkidMarkRearAxle = 1.3f;
// A wheel whose centre is this close to the street touches it.
constexpr float kSkidMarkWheelReach = 1.f;
}  // namespace

SkidMarks& addSkidMarks(sp::Scene& scene, sp::SceneObject& car, int poolSize) {
  static const auto dark = flatMaterial("SkidMark", sp::Vec4(0.04f, 0.04f, 0.045f, 1.f));
  sp::SceneObject& pool = scene.createObject("SkidMarks");
  auto& skid = car.addComponent<SkidMarks>();
  skid.marks.reserve(static_cast<std::size_t>(poolSize));
  for (int i = 0; i < poolSize; ++i) {
    sp::SceneObject& m = addPart(pool, "SkidMark", sp::PrimitiveMesh::Box, sp::Vec3(0.f),
                                 sp::Vec3(kSkidMarkWidth, 0.004f, 1.f), dark);
    m.getComponent<sp::MeshRenderer>()->castShadows = false;
    m.setActive(false);
    skid.marks.emplace_back(&m.transform());
  }
  return skid;
}

int SkidMarks::marksShowing() const {
  int n = 0;
  for (const auto& m : marks)
    if (m && m->object().activeSelf()) ++n;
  return n;
}

void SkidMarks::lay(const sp::Vec3& at, const sp::Vec3& along, float length) {
  if (marks.empty()) return;
  sp::Transform* m = marks[next_].get();
  age_[next_] = 0.f;
  next_ = (next_ + 1) % marks.size();
  if (!m) return;
  const float yaw = std::atan2(along.x, along.z);
  m->setPosition(sp::Vec3(at.x, groundHeight + 0.02f, at.z));
  m->setRotation(glm::angleAxis(yaw, sp::Vec3(0.f, 1.f, 0.f)));
  m->setLocalScale(sp::Vec3(1.f, 1.f, length));
  m->object().setActive(true);
  ++laid_;
}

void SkidMarks::onUpdate() {
  if (age_.size() != marks.size()) age_.assign(marks.size(), life);
  const float dt = engine().time().deltaTime();
  // Age and shrink what is on the street; the last third of its life it narrows to nothing.
  for (std::size_t i = 0; i < marks.size(); ++i) {
    sp::Transform* m = marks[i].get();
    if (!m || !m->object().activeSelf()) continue;
    age_[i] += dt;
    const float left = 1.f - age_[i] / life;
    if (left <= 0.f) {
      m->object().setActive(false);
      continue;
    }
    const sp::Vec3 s = m->localScale();
    m->setLocalScale(sp::Vec3(std::min(1.f, left * 3.f), 1.f, s.z));
  }

  if (!car_) car_ = getComponent<sp::CarController>();
  sp::CarController* car = car_.get();
  sp::Rigidbody* body = car ? car->body() : nullptr;
  sp::Vec3 wheel[2];
  for (int w = 0; w < 2; ++w) {
    sp::Transform* model = car ? car->wheelModels[2 + w].get() : nullptr;
    wheel[w] = model
                   ? model->position()
                   : transform().position() +
                         transform().right() * (w == 0 ? -kSkidMarkHalfTrack : kSkidMarkHalfTrack) -
                         transform().forward() * kSkidMarkRearAxle;
  }
  // On the street: the vehicle's own contacts are read between physics steps, so the rear
  // wheels' height over the street decides too.
  const bool onStreet = car && (car->isGrounded() || std::max(wheel[0].y, wheel[1].y) <
                                                         groundHeight + kSkidMarkWheelReach);
  skidding_ = false;
  if (body && onStreet) {
    const sp::Vec3 v = body->velocity();
    const float sideways = std::abs(glm::dot(v, transform().right()));
    const float speed = glm::length(sp::Vec3(v.x, 0.f, v.z));
    skidding_ = speed > minSpeed &&
                (sideways > slideSpeed || car->brakeInput >= hardBrake || car->boostInput > 1.f);
  }
  if (!skidding_) {
    wasSkidding_ = false;
    return;
  }
  if (!wasSkidding_) {
    lastWheel_[0] = wheel[0];
    lastWheel_[1] = wheel[1];
    wasSkidding_ = true;
    return;
  }
  // A strip from where each wheel last marked to where it is, once it has gone far enough.
  sp::Vec3 d = wheel[0] - lastWheel_[0];
  d.y = 0.f;
  const float run = glm::length(d);
  if (run < spacing) return;
  for (int w = 0; w < 2; ++w) {
    sp::Vec3 seg = wheel[w] - lastWheel_[w];
    seg.y = 0.f;
    const float len = glm::length(seg);
    if (len > 1e-3f) lay((wheel[w] + lastWheel_[w]) * 0.5f, seg / len, len);
    lastWheel_[w] = wheel[w];
  }
}

}  // namespace scenes::models
