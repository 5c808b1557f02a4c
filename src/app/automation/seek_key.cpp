// auto.seek=pickup|weapon|enemy|point:X,Z  steer the player toward the nearest pickup (or weapon
// pickup) or enemy, or a point, with the "Horizontal" and "Vertical" axes as a player would:
// relative to the camera on foot, by steering in a car. Positions come from the state dump's "city"
// section.
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/automation/actions.h"
#include "app/automation/keys.h"
#include "platform/core/state_dump.h"

namespace app::automation {

namespace {

enum class SeekTarget { Pickup, Weapon, Enemy, Point };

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
  void aim() {
    nlohmann::json city = engine_.stateDump().dump().value("city", nlohmann::json::object());
    sp::Vec3 from;
    if (!dumpPoint(
            city.value("player", nlohmann::json::object()).value("position", nlohmann::json()),
            from)) {
      steer(engine_, 0.f, 0.f);
      return;
    }
    sp::Vec3 to = point_;
    bool found = target_ == SeekTarget::Point;
    if (!found) {
      const bool pickup = target_ != SeekTarget::Enemy;
      const char* list = pickup ? "pickups" : "enemies";
      found = nearest(city.value(list, nlohmann::json::array()), from, 0.f, to,
                      target_ == SeekTarget::Weapon ? "WEAPON" : "");
      // The spawner adds a weapon pickup only while it has room: taking a coin or a diamond
      // makes it (a ramp is driven over, not taken).
      if (!found && target_ == SeekTarget::Weapon)
        for (const char* other : {"COIN", "DIAMOND"})
          found = found || nearest(city.value(list, nlohmann::json::array()), from, 0.f, to, other);
    }
    // No such pickup yet: head for a spawn point a little way off, where one may appear.
    if (!found && target_ != SeekTarget::Enemy)
      found = nearest(city.value("pickupPointList", nlohmann::json::array()), from, 15.f, to);
    if (!found) {
      steer(engine_, 0.f, 0.f);
      return;
    }
    steerToward(engine_, city, to);
  }

  // The entry nearest to `from` but farther than `beyond` (of that "type", when one is named).
  static bool nearest(const nlohmann::json& list, const sp::Vec3& from, float beyond, sp::Vec3& out,
                      std::string_view type = {}) {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const auto& entry : list) {
      sp::Vec3 p;
      if (!entry.is_object() || !dumpPoint(entry.value("position", nlohmann::json()), p)) continue;
      if (!type.empty() && entry.value("type", std::string()) != type) continue;
      float d = sp::math::distance(p, from);
      if (d > beyond && d < best) {
        best = d;
        out = p;
        found = true;
      }
    }
    return found;
  }

  sp::Engine& engine_;
  SeekTarget target_;
  sp::Vec3 point_;
  double nextAim_ = 0.0;
};

bool seekNumber(std::string_view text, float& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size() &&
         std::isfinite(out);
}

const KeyRegistration seekKey{
    "auto.seek",
    "auto.seek=pickup|weapon|enemy|point:X,Z  steer toward the nearest pickup, weapon pickup, "
    "enemy "
    "or point",
    [](const std::string& value, Automation& a, std::string& error) {
      SeekTarget target;
      sp::Vec3 point(0.f);
      if (value == "pickup") {
        target = SeekTarget::Pickup;
      } else if (value == "weapon") {
        target = SeekTarget::Weapon;
      } else if (value == "enemy") {
        target = SeekTarget::Enemy;
      } else if (value.rfind("point:", 0) == 0) {
        std::string_view xz = std::string_view(value).substr(6);
        std::size_t comma = xz.find(',');
        if (comma == std::string_view::npos || !seekNumber(xz.substr(0, comma), point.x) ||
            !seekNumber(xz.substr(comma + 1), point.z)) {
          error = "\"" + value + "\" should be point:X,Z";
          return false;
        }
        target = SeekTarget::Point;
      } else {
        error = "\"" + value + "\" should be pickup, weapon, enemy or point:X,Z";
        return false;
      }
      a.engine().addSystem<Seeker>(a.engine(), target, point);
      sp::log::info("automation: seeking ", value);
      return true;
    }};

}  // namespace

}  // namespace app::automation
