#pragma once
// The garage's two sets of stat dials: the car's and the robot's, side by side.
#include <array>
#include <memory>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class CarModelController;
class RobotModelController;

class StatsPanel : public sp::Component {
  SP_COMPONENT(StatsPanel)
 public:
  // The first entry is the full scale of every dial.
  std::array<int, 5> maxNumbers{100, 100, 100, 100, 100};
  sp::Ref<sp::Text> carName{"carName"};
  sp::Ref<sp::Image> powerSprite{"powerSprite"};
  sp::Ref<sp::Image> durabilitySprite{"durabilitySprite"};
  sp::Ref<sp::Image> speedSprite{"speedSprite"};
  sp::Ref<sp::Image> nitroSprite{"nitroSprite"};
  sp::Ref<sp::Image> powerSprite_R{"powerSprite_R"};
  sp::Ref<sp::Image> durabilitySprite_R{"durabilitySprite_R"};
  sp::Ref<sp::Image> speedSprite_R{"speedSprite_R"};
  sp::Ref<sp::Image> nitroSprite_R{"nitroSprite_R"};

  // With no car, the equipped car's dials beside this robot (the label names the robot); with
  // a car and no robot, the equipped robot's beside it (the label names the car).
  void populateDialsAndNumbers(std::shared_ptr<CarModelController> car,
                               std::shared_ptr<RobotModelController> robot);

  static constexpr float kDialSeconds = 0.2f;
};
