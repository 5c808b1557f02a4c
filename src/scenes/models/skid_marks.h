#pragma once
// Skid marks: dark flat strips left on the street under a car's rear wheels while it slides
// sideways, brakes hard or burns nitro. A fixed pool made at build time is reused oldest
// first; each strip shrinks away over its life, so nothing is made while playing.
#include <vector>

#include "platform/core/engine.h"

namespace sp {
class CarController;
class Scene;
}  // namespace sp

namespace scenes::models {

class SkidMarks : public sp::Component {
  SP_COMPONENT(SkidMarks)
 public:
  // Sideways speed (m/s) past which the tyres slide, and the brake input that locks them.
  float slideSpeed = 3.f;
  float hardBrake = 0.7f;
  // Below this speed (m/s) nothing marks the street.
  float minSpeed = 2.f;
  // One pair of strips every `spacing` metres driven, each `life` seconds on the street.
  float spacing = 0.7f;
  float life = 6.f;
  float groundHeight = 0.f;
  // The pool, built by addSkidMarks; never grows.
  std::vector<sp::Ref<sp::Transform>> marks;

  bool skidding() const { return skidding_; }
  int marksLaid() const { return laid_; }
  int marksShowing() const;

  void onUpdate() override;

 private:
  void lay(const sp::Vec3& at, const sp::Vec3& along, float length);

  sp::Ref<sp::CarController> car_{"car"};
  std::vector<float> age_;
  std::size_t next_ = 0;
  sp::Vec3 lastWheel_[2]{sp::Vec3(0.f), sp::Vec3(0.f)};
  bool wasSkidding_ = false;
  bool skidding_ = false;
  int laid_ = 0;
};

// Gives `car` a pool of `poolSize` skid strips, kept in the scene under "SkidMarks" so they
// stay where they were laid.
SkidMarks& addSkidMarks(sp::Scene& scene, sp::SceneObject& car, int poolSize = 64);

}  // namespace scenes::models
