// The bot's flying: the flight stick ("PlaneHorizontal", "PlaneVertical") toward a point, read
// from the dump's player placement and the flight model's turn rates. The stick sets rates, not
// angles, and each rate follows the stick with a lag of about a second, so the bot asks for a
// rate in proportion to how far the nose is off and leads the lag. The vertical stick pitches
// the nose (forward dips it) and drives the speed; the horizontal one mostly rolls, so a turn
// is a roll that brings the wanted direction under the pitch axis, then a pull.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/automation/actions.h"
#include "app/automation/autoplay.h"

namespace app::automation {

namespace {

constexpr float kFlightStreetHeight = 15.f;  // over the traffic and the street lamps
constexpr float kFlightLowWithin = 50.f;     // metres across from the goal where it goes lower
// Physics steps (50 a second) the turn rates are looked ahead.
constexpr float kFlightStepsAhead = 20.f;
// Turn rates asked for, in degrees a physics step per degree off, and how hard the stick leads
// the rates' lag.
constexpr float kFlightPitchGain = 0.03f;
constexpr float kFlightRollGain = 0.05f;
constexpr float kFlightLead = 3.f;
// The flight model's rates at full stick (degrees a physics step).
constexpr float kFlightPitchAtFull = 2.f;
constexpr float kFlightRollAtFull = 3.f;
// A centred vertical stick stops the vehicle: a little off centre keeps it going. Pushed, it
// speeds up toward 70 m/s, too fast to turn between the roofs: only a little push.
constexpr float kFlightLeastStick = 0.05f;
constexpr float kFlightMostPush = 0.3f;
constexpr float kFlightNearPush = 0.1f;
constexpr float kFlightSlowWithin = 60.f;
constexpr float kFlightPullBeyond = 45.f;  // degrees off
// Within this many degrees off the wings go level, and over the next so many the roll blends
// from level to the turn's.
constexpr float kFlightLevelWithin = 3.f;
constexpr float kFlightLevelBlend = 12.f;

bool flightPoint(const nlohmann::json& j, sp::Vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

float flightDegrees(float radians) {
  return radians * 57.2957795f;
}

}  // namespace

bool Autoplay::flyingFrom(const nlohmann::json& d, sp::Vec3& at) const {
  const nlohmann::json player =
      d.value("city", nlohmann::json::object()).value("player", nlohmann::json::object());
  return flightPoint(player.value("position", nlohmann::json()), at);
}

void Autoplay::fly(const nlohmann::json& d, const sp::Vec3& goal) {
  const nlohmann::json player =
      d.value("city", nlohmann::json::object()).value("player", nlohmann::json::object());
  const nlohmann::json flight =
      d.value("forms", nlohmann::json::object()).value("flight", nlohmann::json::object());
  sp::Vec3 at, f, u;
  if (!flightPoint(player.value("position", nlohmann::json()), at) ||
      !flightPoint(player.value("forward", nlohmann::json()), f) ||
      !flightPoint(player.value("up", nlohmann::json()), u) || !flight.is_object()) {
    flightStick(0.f, 0.f);
    return;
  }
  // Straight at the goal (the rescues lie along the streets), over the traffic while far.
  sp::Vec3 flat(goal.x - at.x, 0.f, goal.z - at.z);
  sp::Vec3 aim = goal - at;
  if (sp::math::length(flat) > kFlightLowWithin)
    aim.y = std::max(goal.y, kFlightStreetHeight) - at.y;
  if (sp::math::length(aim) < 1e-3f) {
    flightStick(0.f, kFlightLeastStick);
    return;
  }
  const sp::Vec3 want = sp::math::normalize(aim);
  const sp::Vec3 x = glm::cross(u, f);  // the pitch axis
  const sp::Vec3 axis = glm::cross(f, want);
  const float sinOff = sp::math::length(axis);
  const float off = flightDegrees(std::atan2(sinOff, glm::dot(f, want)));
  float offPitch = 0.f, offYaw = 0.f;
  if (sinOff > 1e-4f) {
    offPitch = off * glm::dot(axis / sinOff, x);
    offYaw = off * glm::dot(axis / sinOff, u);
  }
  // Roll until the wanted direction lies under the pitch axis: the nearer way, a push or a
  // pull; far off, above the nose, as a pull brings it (a long push would speed the vehicle up
  // too much to turn). Nearly on course, toward wings level.
  float align = 0.f;
  if (off > kFlightPullBeyond)
    align = flightDegrees(std::atan2(-offYaw, -offPitch));
  else if (std::abs(offPitch) > 1e-3f)
    align = flightDegrees(std::atan(offYaw / offPitch));
  else
    align = offYaw > 0.f ? 90.f : -90.f;
  const float level =
      flightDegrees(std::atan2(-glm::dot(x, sp::math::kUp), glm::dot(u, sp::math::kUp)));
  const float w = std::clamp((off - kFlightLevelWithin) / kFlightLevelBlend, 0.f, 1.f);
  const float rollBy = align * w + level * (1.f - w);
  const float pitchRate = flight.value("pitch", 0.f), rollRate = flight.value("roll", 0.f);
  // What is left to turn once the rates now have run a moment on: asked for, the rates die
  // away in time instead of carrying the nose past the goal.
  const float ahead = kFlightStepsAhead;
  const float wantPitch = std::clamp((offPitch - pitchRate * ahead) * kFlightPitchGain,
                                     -kFlightPitchAtFull, kFlightPitchAtFull);
  // The model turns about its nose by minus the roll rate.
  const float wantRoll = -std::clamp((rollBy + rollRate * ahead) * kFlightRollGain,
                                     -kFlightRollAtFull, kFlightRollAtFull);
  float v = (pitchRate + (wantPitch - pitchRate) * kFlightLead) / kFlightPitchAtFull;
  float h = (rollRate + (wantRoll - rollRate) * kFlightLead) / kFlightRollAtFull;
  // Near the goal slow, so a miss is a short way round.
  v = std::clamp(
      v, -1.f, sp::math::length(goal - at) < kFlightSlowWithin ? kFlightNearPush : kFlightMostPush);
  if (std::abs(v) < kFlightLeastStick) v = -kFlightLeastStick;
  flightStick(std::clamp(h, -1.f, 1.f), v);
}

bool Autoplay::missionGoalInAir(const nlohmann::json& d, const std::string& what,
                                sp::Vec3& goal) const {
  const nlohmann::json missions = d.value("missions", nlohmann::json::object());
  if (what == "landing pad") {
    for (const auto& r : missions.value("reachPoints", nlohmann::json::array()))
      if (r.is_object() && r.value("name", std::string()) == "ParkingPoint" &&
          flightPoint(r.value("position", nlohmann::json()), goal)) {
        goal.y += 2.f;  // into the pad's box, not the street under it
        return true;
      }
    return false;
  }
  sp::Vec3 at;
  if (!flyingFrom(d, at)) return false;
  float best = -1.f;
  for (const auto& g : missions.value("groups", nlohmann::json::array()))
    for (const auto& m : g.value("missions", nlohmann::json::array())) {
      if (!m.is_object() || !m.value("isActive", false)) continue;
      for (const auto& t : m.value("liveTargets", nlohmann::json::array())) {
        sp::Vec3 p;
        if (!t.is_object() || !flightPoint(t.value("position", nlohmann::json()), p)) continue;
        if (float dd = sp::math::distance(p, at); best < 0.f || dd < best) {
          best = dd;
          goal = p;
        }
      }
    }
  return best >= 0.f;
}

bool Autoplay::rescue(const nlohmann::json& d, const std::string& what, const std::string& form) {
  const double now = automation_.now();
  if (form == "none") {  // the cut scene holds the vehicle
    flightStick(0.f, 0.f);
    return true;
  }
  if (form == "flying") {
    flew_ = true;
    letGo();
    sp::Vec3 goal;
    if (missionGoalInAir(d, what, goal)) {
      setPhase(what == "rescue" ? "flying to the rescue" : "flying to the landing pad");
      fly(d, goal);
    } else {
      flightStick(0.f, 0.f);
    }
    return true;
  }
  // The raft and the roof are out of a car's reach: RESCUE takes to the air from the car.
  if (what != "rescue" || now < nextTransform_) return false;
  letGo();
  axes(0.f, 0.f);
  const char* button = form == "car"     ? "CarControls/RescueButton"
                       : form == "robot" ? "RobotControls/CarButton"
                                         : nullptr;
  if (button && tryClick(std::string("GameplayCanvas/GamePlayPanel/Controls/") + button)) {
    if (form == "car") pressedRescue_ = true;
    setPhase(form == "car" ? "rescue take-off" : "transforming");
    nextTransform_ = now + (form == "car" ? 1.0 : 8.0);
    return true;
  }
  return false;
}

void Autoplay::flightStick(float h, float v) {
  if (std::abs(h - lastH_) > 0.05f || std::abs(v - lastV_) > 0.05f) ++inputs_["axis"];
  lastH_ = h;
  lastV_ = v;
  sp::Engine& e = automation_.engine();
  setAxis(e, "PlaneHorizontal", h);
  setAxis(e, "PlaneVertical", v);
}

}  // namespace app::automation
