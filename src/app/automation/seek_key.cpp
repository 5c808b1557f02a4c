// auto.seek=pickup|enemy|point:X,Z  steer the player toward the nearest pickup or enemy, or a
// point, with the "Horizontal" and "Vertical" axes as a player would: relative to the camera
// on foot, by steering in a car. Positions come from the state dump's "city" section.
#include <charconv>
#include <cmath>
#include <limits>

#include "app/automation/actions.h"
#include "app/automation/keys.h"
#include "platform/gfx/camera.h"
#include "platform/nav/navigation.h"

namespace app::automation {

namespace {

enum class SeekTarget { Pickup, Enemy, Point };

// Re-aims a few times a second from the dump (building it every frame would cost too much).
class Seeker : public sp::EngineSystem {
 public:
  Seeker(sp::Engine& engine, SeekTarget target, sp::Vec3 point)
      : engine_(engine), target_(target), point_(point) {}

  void onFrameStart() override {
    if (engine_.time().realtimeSinceStartup() < nextAim_) return;
    nextAim_ = engine_.time().realtimeSinceStartup() + 0.2;
    aim();
  }

 private:
  static bool vec(const nlohmann::json& j, sp::Vec3& out) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[2].is_number()) return false;
    out = sp::Vec3(j[0].get<float>(), 0.f, j[2].get<float>());
    return true;
  }

  void aim() {
    nlohmann::json city = engine_.dumpState().value("city", nlohmann::json::object());
    sp::Vec3 from;
    if (!vec(city.value("player", nlohmann::json::object()).value("position", nlohmann::json()),
             from)) {
      steer(0.f, 0.f);
      return;
    }
    sp::Vec3 to = point_;
    bool found = target_ == SeekTarget::Point;
    if (!found) {
      const char* list = target_ == SeekTarget::Pickup ? "pickups" : "enemies";
      found = nearest(city.value(list, nlohmann::json::array()), from, 0.f, to);
    }
    // No pickup yet: head for a spawn point a little way off, where one may appear.
    if (!found && target_ == SeekTarget::Pickup)
      found = nearest(city.value("pickupPointList", nlohmann::json::array()), from, 15.f, to);
    if (found) to = nextCorner(from, to);
    sp::Vec3 d = to - from;
    d.y = 0.f;
    if (!found || sp::math::length(d) < 1.f) {
      steer(0.f, 0.f);
      return;
    }
    d = sp::math::normalize(d);
    bool car = city["player"].value("form", std::string()) == "car";
    if (car) {
      sp::Vec3 f;
      if (!vec(city["player"].value("forward", nlohmann::json()), f)) f = sp::math::kForward;
      float angle = sp::math::signedAngle(sp::math::normalize(f), d, sp::math::kUp);
      steer(sp::math::clamp(angle / 45.f, -1.f, 1.f), std::abs(angle) > 120.f ? 0.3f : 0.8f);
      return;
    }
    sp::Camera* cam = sp::Camera::main(engine_);
    sp::Vec3 f = cam ? cam->transform().forward() : sp::math::kForward;
    f.y = 0.f;
    f = sp::math::length(f) > 1e-3f ? sp::math::normalize(f) : sp::math::kForward;
    sp::Vec3 r = sp::math::cross(sp::math::kUp, f);
    steer(sp::math::dot(d, r), sp::math::dot(d, f));
  }

  // The entry nearest to `from` but farther than `beyond`.
  static bool nearest(const nlohmann::json& list, const sp::Vec3& from, float beyond,
                      sp::Vec3& out) {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const auto& entry : list) {
      sp::Vec3 p;
      if (!entry.is_object() || !vec(entry.value("position", nlohmann::json()), p)) continue;
      float d = sp::math::distance(p, from);
      if (d > beyond && d < best) {
        best = d;
        out = p;
        found = true;
      }
    }
    return found;
  }

  // Round the buildings: the first corner of the walkable path that is more than 2 m away.
  sp::Vec3 nextCorner(const sp::Vec3& from, const sp::Vec3& to) const {
    auto* nav = engine_.system<sp::Navigation>();
    std::vector<sp::Vec3> corners;
    if (!nav || !nav->findPath(from, to, corners)) return to;
    for (const sp::Vec3& c : corners)
      if (sp::math::distance(sp::Vec3(c.x, 0.f, c.z), from) > 2.f) return sp::Vec3(c.x, 0.f, c.z);
    return to;
  }

  void steer(float h, float v) {
    setAxis(engine_, "Horizontal", h);
    setAxis(engine_, "Vertical", v);
  }

  sp::Engine& engine_;
  SeekTarget target_;
  sp::Vec3 point_;
  double nextAim_ = 0.0;
};

bool number(std::string_view text, float& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size() &&
         std::isfinite(out);
}

const KeyRegistration seekKey{
    "auto.seek",
    "auto.seek=pickup|enemy|point:X,Z  steer toward the nearest pickup or enemy, or a point",
    [](const std::string& value, Automation& a, std::string& error) {
      SeekTarget target;
      sp::Vec3 point(0.f);
      if (value == "pickup") {
        target = SeekTarget::Pickup;
      } else if (value == "enemy") {
        target = SeekTarget::Enemy;
      } else if (value.rfind("point:", 0) == 0) {
        std::string_view xz = std::string_view(value).substr(6);
        std::size_t comma = xz.find(',');
        if (comma == std::string_view::npos || !number(xz.substr(0, comma), point.x) ||
            !number(xz.substr(comma + 1), point.z)) {
          error = "\"" + value + "\" should be point:X,Z";
          return false;
        }
        target = SeekTarget::Point;
      } else {
        error = "\"" + value + "\" should be pickup, enemy or point:X,Z";
        return false;
      }
      a.engine().addSystem<Seeker>(a.engine(), target, point);
      sp::log::info("automation: seeking ", value);
      return true;
    }};

}  // namespace

}  // namespace app::automation
