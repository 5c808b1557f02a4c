#pragma once
// Watches the player's forms for the state dump's "forms" section: which form is active, the
// groups that are on, the camera that draws, the forms' health and speeds, the distance driven
// and flown, and a log of every change with its game time. The numbers outlive the level
// scene, so a dump taken in the menu after the level still shows how it ended.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

class FormsReport : public sp::Component {
  SP_COMPONENT(FormsReport)
 public:
  struct Data {
    nlohmann::json live = nlohmann::json::object();
    nlohmann::json log = nlohmann::json::array();
    std::string form = "none";
    std::string camera;
    float distanceDriven = 0.f;
    float distanceFlown = 0.f;
    int activePlayerEvents = 0;
  };

  // The form now: "robot", "car", "flying", "bike", "transforming" or "none".
  std::string currentForm() const;
  // The object of the camera the renderer draws (the enabled one of highest depth).
  std::string drawingCamera() const;
  const Data& data() const { return *data_; }

  void onCreate() override;
  void onEnabled() override;
  void onDisabled() override;
  void onPostUpdate() override;

 private:
  void heardActivePlayer(sp::Transform* t);
  void heardTransformedToCar(bool toCar);
  void note(const std::string& what, nlohmann::json extra = {});
  nlohmann::json snapshot() const;
  std::shared_ptr<Data> data_ = std::make_shared<Data>();
  sp::Vec3 lastCar_{0.f}, lastFly_{0.f};
  bool haveCar_ = false, haveFly_ = false;
};
