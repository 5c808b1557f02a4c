#include "app/automation/autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/automation/actions.h"

namespace app::automation {

namespace {

constexpr double kDecisionPeriod = 0.1;  // real seconds between looks at the dump
constexpr const char* kMenuPath[] = {
    "MainMenuPanel/GarageMenuCanvas/MainPanel/ModesButton",
    "MenuCanvas/ModeScreen/CareerButton",
    "MenuCanvas/LevelScreen/LevelList/LevelsContainer/LevelButton1",
};
constexpr const char* kObjectiveOk = "GameplayCanvas/ObjectivePanel/ObjectiveOkButton";
constexpr const char* kControls = "GameplayCanvas/GamePlayPanel/Controls/";

std::string control(const char* rest) {
  return std::string(kControls) + rest;
}

// Ranges of the fight, in metres.
constexpr float kRobotStandOff = 12.f;  // close enough on foot: stand and shoot
constexpr float kRobotGunRange = 45.f;
constexpr float kThrowRange = 35.f;
constexpr float kCarGunRange = 50.f;
constexpr float kCarWhenFartherThan = 70.f;
constexpr float kRobotWhenCloserThan = 30.f;
constexpr float kPickupDetour = 10.f;
constexpr double kLowHealth = 0.3;

float angleTo(const sp::Vec3& forward, const sp::Vec3& d) {
  sp::Vec3 f(forward.x, 0.f, forward.z), t(d.x, 0.f, d.z);
  if (sp::math::length(f) < 1e-3f || sp::math::length(t) < 1e-3f) return 180.f;
  return std::abs(
      sp::math::signedAngle(sp::math::normalize(f), sp::math::normalize(t), sp::math::kUp));
}

}  // namespace

bool parseAutoplayGoal(const std::string& name, AutoplayGoal& out) {
  if (name == "win-level-1") {
    out = AutoplayGoal::WinLevel1;
    return true;
  }
  if (name == "soak") {
    out = AutoplayGoal::Soak;
    return true;
  }
  return false;
}

Autoplay::Autoplay(Automation& automation, AutoplayGoal goal)
    : automation_(automation), goal_(goal) {
  automation_.engine().addDumpSection("autoplay", [this] { return dump(); });
  automation_.addWaiter([this]() -> std::string {
    if (result_ == "won") return {};
    return "autoplay in phase " + phase_;
  });
  sp::log::info("autoplay: goal ", goal_ == AutoplayGoal::Soak ? "soak" : "win-level-1");
}

Autoplay& Autoplay::start(Automation& automation, AutoplayGoal goal) {
  return automation.engine().addSystem<Autoplay>(automation, goal);
}

nlohmann::json Autoplay::dump() const {
  nlohmann::json inputs = nlohmann::json::object();
  for (const auto& [kind, n] : inputs_) inputs[kind] = n;
  return {{"goal", goal_ == AutoplayGoal::Soak ? "soak" : "win-level-1"},
          {"phase", phase_},
          {"level", level_},
          {"result", result_},
          {"winGameTime", winGameTime_ >= 0 ? nlohmann::json(winGameTime_) : nlohmann::json()},
          {"kills", kills_},
          {"healthLeft", healthLeft_ >= 0 ? nlohmann::json(healthLeft_) : nlohmann::json()},
          {"inputs", inputs}};
}

void Autoplay::setPhase(const std::string& p) {
  if (p == phase_) return;
  sp::log::info("autoplay: phase ", p);
  phase_ = p;
}

void Autoplay::giveUp(const std::string& why) {
  if (result_ != "running") return;
  result_ = "gave up";
  letGo();
  axes(0.f, 0.f);
  sp::log::error("autoplay: gave up in phase ", phase_, ": ", why);
  quit(automation_.engine(), kStatusBudgetEnded);
}

bool Autoplay::tryClick(const std::string& path) {
  sp::Engine& e = automation_.engine();
  if (!findLive(e, path, Need::Click).live) return false;
  if (!automation_.perform("click " + path, [&](Automation&) { return click(e, path); }).empty())
    return false;
  ++inputs_["click"];
  return true;
}

void Autoplay::hold(const std::string& path) {
  if (held_ == path) return;
  letGo();
  sp::Engine& e = automation_.engine();
  if (!findLive(e, path, Need::Press).live) return;
  if (automation_.perform("press " + path, [&](Automation&) { return press(e, path, true); })
          .empty()) {
    held_ = path;
    ++inputs_["press"];
  }
}

void Autoplay::letGo() {
  if (held_.empty()) return;
  sp::Engine& e = automation_.engine();
  automation_.perform("release " + held_, [&](Automation&) { return press(e, held_, false); });
  ++inputs_["release"];
  held_.clear();
}

void Autoplay::axes(float h, float v) {
  // Counted when a stick moves to a new position, as a thumb would.
  if (std::abs(h - lastH_) > 0.05f || std::abs(v - lastV_) > 0.05f) ++inputs_["axis"];
  lastH_ = h;
  lastV_ = v;
  steer(automation_.engine(), h, v);
}

void Autoplay::toward(const nlohmann::json& city, const sp::Vec3& to) {
  if (!steerToward(automation_.engine(), city, to)) {
    axes(0.f, 0.f);
    return;
  }
  sp::Input& in = sp::Input::of(automation_.engine());
  float h = in.axis("Horizontal"), v = in.axis("Vertical");
  if (std::abs(h - lastH_) > 0.05f || std::abs(v - lastV_) > 0.05f) ++inputs_["axis"];
  lastH_ = h;
  lastV_ = v;
}

void Autoplay::onFrameStart() {
  if (result_ != "running" || automation_.failed() || automation_.engine().app().quitRequested())
    return;
  const double now = automation_.now();
  if (now < nextDecision_) return;
  nextDecision_ = now + kDecisionPeriod;
  decide(automation_.engine().dumpState());
}

void Autoplay::decide(const nlohmann::json& d) {
  const double now = automation_.now();
  const std::string scene = d.value("activeScene", std::string());
  const double gameTime = d.value("gameTime", 0.0);
  if (scene == "Gameplay" && gameplayStart_ < 0) gameplayStart_ = gameTime;
  if (goal_ == AutoplayGoal::WinLevel1) {
    if (now > kWinRealSeconds)
      return giveUp("no win within " + std::to_string(static_cast<int>(kWinRealSeconds)) +
                    " s of launch");
    if (gameplayStart_ >= 0 && gameTime - gameplayStart_ > kWinGameSeconds)
      return giveUp("no win within " + std::to_string(static_cast<int>(kWinGameSeconds)) +
                    " s of game time");
  }
  if (scene == "MainMenu") return menu(d);
  if (scene != "Gameplay") return setPhase("splash");
  const nlohmann::json level = d.value("level", nlohmann::json::object());
  const std::string screen = level.value("screen", std::string());
  if (screen == "levelComplete" || screen == "levelFail") return afterLevel(d);
  if (!level.value("isObjectiveOkClicked", false)) return objective(d);
  fight(d);
}

void Autoplay::menu(const nlohmann::json&) {
  setPhase("menu");
  constexpr int steps = static_cast<int>(std::size(kMenuPath));
  if (menuStep_ < steps && tryClick(kMenuPath[menuStep_])) ++menuStep_;
}

void Autoplay::objective(const nlohmann::json&) {
  setPhase("objective");
  tryClick(kObjectiveOk);
}

void Autoplay::afterLevel(const nlohmann::json& d) {
  const nlohmann::json level = d.value("level", nlohmann::json::object());
  letGo();
  axes(0.f, 0.f);
  const bool won = level.value("won", false) && level.value("screen", "") == "levelComplete";
  if (!won) {
    setPhase("failed");
    return;
  }
  if (wonAt_ < 0) {
    wonAt_ = automation_.now();
    winGameTime_ = d.value("gameTime", 0.0) - gameplayStart_;
    // Robots and mechs count as deaths; the kill counter only counts some kinds.
    kills_ = std::max(level.value("enemyDeaths", 0), level.value("totalEnemiesKilled", 0));
    healthLeft_ = level.value("currentHealth", 0.0);
    setPhase("won");
    sp::log::info("autoplay: level ", level_, " won after ", winGameTime_, " s of game time, ",
                  kills_, " kills, health ", healthLeft_);
  }
  // A moment on the complete screen, as a player looks at it, before quitting.
  if (goal_ == AutoplayGoal::WinLevel1 && automation_.now() >= wonAt_ + 1.0) {
    result_ = "won";
    automation_.succeed("autoplay won level " + std::to_string(level_));
  }
}

void Autoplay::fight(const nlohmann::json& d) {
  sp::Engine& e = automation_.engine();
  const nlohmann::json level = d.value("level", nlohmann::json::object());
  const nlohmann::json city = d.value("city", nlohmann::json::object());
  const nlohmann::json player = city.value("player", nlohmann::json::object());
  const std::string form = d.value("forms", nlohmann::json::object()).value("form", "");
  const double now = automation_.now();
  sp::Vec3 from, forward;
  if (!dumpPoint(player.value("position", nlohmann::json()), from) || form == "transforming") {
    axes(0.f, 0.f);
    return;
  }
  if (!dumpPoint(player.value("forward", nlohmann::json()), forward)) forward = sp::math::kForward;
  if (!aiming_) {
    aimAtEnemies(e);
    aiming_ = true;
    ++inputs_["aim"];
  }

  // The nearest live enemy.
  sp::Vec3 enemy;
  float dist = std::numeric_limits<float>::max();
  for (const auto& en : level.value("liveEnemies", nlohmann::json::array())) {
    sp::Vec3 p;
    if (!en.is_object() || !dumpPoint(en.value("position", nlohmann::json()), p)) continue;
    if (float dd = sp::math::distance(p, from); dd < dist) {
      dist = dd;
      enemy = p;
    }
  }
  if (dist == std::numeric_limits<float>::max()) {
    setPhase("searching");
    letGo();
    axes(0.f, 0.f);
    return;
  }

  // Low on health: away from the nearest enemy for a while, guns quiet.
  const double maxHealth = level.value("maxHealth", 0.0);
  const double health = level.value("currentHealth", 0.0);
  if (maxHealth > 0 && health / maxHealth < kLowHealth && backOffUntil_ < 0)
    backOffUntil_ = now + 6.0;
  if (backOffUntil_ >= 0 && now < backOffUntil_) {
    setPhase("backing off");
    letGo();
    sp::Vec3 away = from - enemy;
    away.y = 0.f;
    if (sp::math::length(away) < 1e-3f) away = -forward;
    toward(city, from + sp::math::normalize(away) * 25.f);
    return;
  }

  // The wrong form for the distance.
  if (now >= nextTransform_) {
    const char* change = nullptr;
    if (form == "robot" && dist > kCarWhenFartherThan) change = "RobotControls/TransformButton";
    if ((form == "car" || form == "bike") && dist < kRobotWhenCloserThan)
      change = form == "car" ? "CarControls/TransformButton" : "BikeControls/RobotButton";
    if (change) {
      letGo();
      axes(0.f, 0.f);
      if (tryClick(control(change))) {
        setPhase("transforming");
        nextTransform_ = now + 8.0;
        return;
      }
    }
  }

  // What lies on the way.
  sp::Vec3 target = enemy;
  const sp::Vec3 toEnemy = enemy - from;
  for (const auto& pk : city.value("pickups", nlohmann::json::array())) {
    sp::Vec3 p;
    if (!pk.is_object() || !dumpPoint(pk.value("position", nlohmann::json()), p)) continue;
    if (sp::math::distance(p, from) < kPickupDetour && angleTo(toEnemy, p - from) < 60.f) {
      target = p;
      break;
    }
  }
  const float off = angleTo(forward, toEnemy);
  if (form == "robot") {
    setPhase(target == enemy ? "fighting" : "picking up");
    if (target == enemy && dist < kRobotStandOff)
      axes(0.f, 0.f);
    else
      toward(city, target);
    // A press that fires nothing (the guns were not ready when it went down) is lifted, so
    // the next look presses again.
    const int shots = d.value("combat", nlohmann::json::object())
                          .value("shots", nlohmann::json::object())
                          .value("minigun", 0);
    if (!held_.empty() && now > heldSince_ + 1.0 && shots == shotsAtPress_) letGo();
    if (dist < kRobotGunRange && off < 25.f && held_.empty()) {
      hold(control("RobotControls/RobotFireButton"));
      heldSince_ = now;
      shotsAtPress_ = shots;
    }
    if (dist >= kRobotGunRange || off >= 25.f) letGo();
    if (dist < kThrowRange && off < 20.f && now >= nextThrow_ &&
        tryClick(control("RobotControls/ThrowButton")))
      nextThrow_ = now + 3.0;
    return;
  }
  setPhase(target == enemy ? "driving" : "picking up");
  toward(city, target);
  if (form == "car") {
    if (dist < kCarGunRange && off < 15.f)
      hold(control("CarControls/CarFireButton"));
    else
      letGo();
    if (dist < kCarGunRange && off < 15.f && now >= nextThrow_ &&
        tryClick("GameplayCanvas/GamePlayPanel/carProjectileButton"))
      nextThrow_ = now + 1.0;
  }
}

}  // namespace app::automation
