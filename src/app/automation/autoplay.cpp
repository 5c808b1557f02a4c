#include "app/automation/autoplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/automation/actions.h"
#include "app/automation/soak.h"
#include "platform/core/state_dump.h"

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
constexpr float kFightOnTheWay = 25.f;  // enemies nearer than this are fought before a mission
// A chase, a capture or a rescue goes on past enemies farther than this (they fall behind a
// car); nearer ones would hem the car in. In a level only its mission wins, it goes on past
// them all (a fight there only wears the health down).
constexpr float kMissionWayClear = 15.f;
constexpr float kTooClose = 7.f;
// On a mission's way, an enemy this close ahead of the car is shot at.
constexpr float kBlocking = 12.f;
constexpr double kLowHealth = 0.3;
constexpr float kCornered = 3.5f;
constexpr double kBreakAwaySeconds = 3.0;
// Counted from the end of a retreat: one that starts at 100 s ends at 106 s, and the next can
// start only after 126 s.
constexpr double kBackOffAgainAfter = 20.0;
constexpr double kStuckSeconds = 30.0;
// How long a new scene settles before the bot acts on it.
constexpr long kSettleFrames = 2;
constexpr double kSettleSeconds = 0.25;

float angleTo(const sp::Vec3& forward, const sp::Vec3& d) {
  sp::Vec3 f(forward.x, 0.f, forward.z), t(d.x, 0.f, d.z);
  // Without a direction on the ground the answer is the widest angle, so every "less than" test on
  // it fails and nothing is fired or picked up.
  if (sp::math::length(f) < 1e-3f || sp::math::length(t) < 1e-3f) return 180.f;
  return std::abs(
      sp::math::signedAngle(sp::math::normalize(f), sp::math::normalize(t), sp::math::kUp));
}

// The nearest of the dump's live enemies to `from`, and its distance (the float's largest when
// there is none).
float nearestEnemy(const nlohmann::json& level, const sp::Vec3& from, sp::Vec3& enemy,
                   std::string* name = nullptr) {
  float dist = std::numeric_limits<float>::max();
  for (const auto& en : level.value("liveEnemies", nlohmann::json::array())) {
    sp::Vec3 p;
    if (!en.is_object() || !dumpPoint(en.value("position", nlohmann::json()), p)) continue;
    if (float dd = sp::math::distance(p, from); dd < dist) {
      dist = dd;
      enemy = p;
      if (name) *name = en.value("name", std::string());
    }
  }
  return dist;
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
  if (name == "career") {
    out = AutoplayGoal::Career;
    return true;
  }
  return false;
}

Autoplay::Autoplay(Automation& automation, AutoplayGoal goal, double seconds)
    : automation_(automation), goal_(goal), limits_(SoakLimits::forRun(seconds)) {
  for (const char* p : kMenuPath) menuPlan_.emplace_back(p);
  // The career goes on from the highest level the list opens (level 1 on a fresh install).
  if (goal_ == AutoplayGoal::Career) menuPlan_.back() = kHighestLevel;
  automation_.engine().stateDump().addSection("autoplay", [this] { return dump(); });
  automation_.addWaiter([this]() -> std::string {
    if (goal_ == AutoplayGoal::Soak) return soakVerdict();
    if (result_ == "won") return {};
    return "autoplay in phase " + phase_;
  });
  automation_.engine().activeSceneChanged.add([this](const std::string&, const std::string&) {
    sceneChanged_ = true;
    ++report_.sceneLoads;
  });
  if (goal_ == AutoplayGoal::Soak) {
    logSink_ = sp::Log::addSink([this](const sp::LogLine& l) {
      if (l.level == sp::LogLevel::Error) ++report_.errorsLogged;
    });
  }
  sp::log::info("autoplay: goal ", goalName());
}

Autoplay::~Autoplay() {
  if (logSink_) sp::Log::removeSink(logSink_);
}

Autoplay& Autoplay::start(Automation& automation, AutoplayGoal goal, double seconds) {
  return automation.engine().addSystem<Autoplay>(automation, goal, seconds);
}

nlohmann::json Autoplay::dump() const {
  nlohmann::json inputs = nlohmann::json::object();
  for (const auto& [kind, n] : inputs_) inputs[kind] = n;
  nlohmann::json out = {
      {"goal", goalName()},
      {"phase", phase_},
      {"level", level_},
      {"result", result_},
      {"winGameTime", winGameTime_ >= 0 ? nlohmann::json(winGameTime_) : nlohmann::json()},
      {"kills", kills_},
      {"healthLeft", healthLeft_ >= 0 ? nlohmann::json(healthLeft_) : nlohmann::json()},
      {"tutorialSteps", tutorialSteps_},
      {"inputs", inputs}};
  if (goal_ == AutoplayGoal::Soak) out["soak"] = report_.json();
  if (goal_ == AutoplayGoal::Career) {
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& l : career_) levels.push_back(l.json());
    out["career"] = levels;
  }
  return out;
}

std::string Autoplay::goalName() const {
  switch (goal_) {
    case AutoplayGoal::Soak:
      return "soak";
    case AutoplayGoal::Career:
      return "career";
    case AutoplayGoal::WinLevel1:
      break;
  }
  return "win-level-1";
}

void Autoplay::setPhase(const std::string& p) {
  if (p == phase_) return;
  sp::log::info("autoplay: phase ", p);
  phase_ = p;
}

void Autoplay::giveUp(const std::string& why) {
  // result_ leaves "running" once, so this acts once and onFrameStart takes no further looks.
  // Button and sticks are released before the quit is asked for.
  if (result_ != "running") return;
  result_ = "gave up";
  letGo();
  axes(0.f, 0.f);
  sp::log::error("autoplay: gave up in phase ", phase_, ": ", why);
  quit(automation_.engine(), kStatusBudgetEnded);
}

bool Autoplay::tryClick(const std::string& path) {
  sp::Engine& e = automation_.engine();
  // Asked first so that a control that is not live yet costs no log line and no count; false then
  // just means another try on a later look.
  if (!findLive(e, path, Need::Click).live) return false;
  if (!automation_.perform("click " + path, [&](Automation&) { return click(e, path); }).empty())
    return false;
  ++inputs_["click"];
  return true;
}

void Autoplay::hold(const std::string& path) {
  // The same path again is left alone, so handlers can call this at every look without lifting the
  // button.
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
  // Cleared whatever the release returned, since the control may have vanished with its panel;
  // otherwise hold would take it as still pressed.
  held_.clear();
}

void Autoplay::axes(float h, float v) {
  // Counted when a stick moves to a new position, as a thumb would.
  if (std::abs(h - lastH_) > 0.05f || std::abs(v - lastV_) > 0.05f) ++inputs_["axis"];
  // Updated at every call, so a slow drift is not counted: 0 to 0.04 to 0.08 stays below the 0.05
  // step each time.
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
  if (goal_ == AutoplayGoal::Soak) soakFrame(now);
  if (now < nextDecision_) return;
  nextDecision_ = now + kDecisionPeriod;
  decide(automation_.engine().stateDump().dump());
}

void Autoplay::decide(const nlohmann::json& d) {
  const double now = automation_.now();
  const std::string scene = d.value("activeScene", std::string());
  const double gameTime = d.value("gameTime", 0.0);
  if (scene == "Gameplay" && gameplayStart_ < 0) gameplayStart_ = gameTime;
  if (goal_ == AutoplayGoal::Soak) noteContentLoad(d);
  if (goal_ == AutoplayGoal::WinLevel1) {
    if (now > kWinRealSeconds)
      return giveUp("no win within " + std::to_string(static_cast<int>(kWinRealSeconds)) +
                    " s of launch");
    if (gameplayStart_ >= 0 && gameTime - gameplayStart_ > kWinGameSeconds)
      return giveUp("no win within " + std::to_string(static_cast<int>(kWinGameSeconds)) +
                    " s of game time");
  }
  // A scene's first moments: its components start after the bot's first look, and a menu's
  // start-up would undo a click given then (a window's first frames are long enough for that
  // look to come in the very first one). A player too waits for the screen to settle.
  const long frame = d.value("frame", 0L);
  if (sceneChanged_) {
    sceneChanged_ = false;
    sceneFrame_ = frame;
    sceneSince_ = now;
    newActivation_ = scene == "Gameplay";
  }
  if (frame < sceneFrame_ + kSettleFrames || now < sceneSince_ + kSettleSeconds) return;
  if (goal_ == AutoplayGoal::Career && scene == "Gameplay") {
    if (newActivation_) {
      newActivation_ = false;
      careerLevelStarted(d);
    }
    const nlohmann::json lv = d.value("level", nlohmann::json::object());
    const std::string sc = lv.value("screen", std::string());
    if (!levelRecorded_ && sc != "levelComplete" && sc != "levelFail" &&
        gameTime - levelStartGame_ > kCareerLevelGameSeconds)
      return giveUp("level " + std::to_string(level_) + " not won within " +
                    std::to_string(static_cast<int>(kCareerLevelGameSeconds)) + " s of game time");
  }
  if (scene == "MainMenu") return menu(d);
  countedMenu_ = false;
  if (scene != "Gameplay") return setPhase("splash");
  const nlohmann::json level = d.value("level", nlohmann::json::object());
  const std::string screen = level.value("screen", std::string());
  if (screen == "levelComplete" || screen == "levelFail") return afterLevel(d);
  // The rate-us question between levels: a player says later.
  if (screen == "rateUsPanel") {
    // A mission's win asks first; the level is won all the same.
    if (goal_ == AutoplayGoal::Career && level.value("isGameOver", false) && !levelRecorded_) {
      careerRecordWin(d);
      if (result_ != "running") return;
    }
    setPhase("rate us");
    letGo();
    axes(0.f, 0.f);
    tryClick("GameplayCanvas/RateUsPanel/LaterButton");
    return;
  }
  inLevelEnd_ = false;
  if (!level.value("isObjectiveOkClicked", false)) return objective(d);
  if (tutorial(d)) return;
  // A mission's statement pops up over the play: read, then OK.
  const nlohmann::json missions = d.value("missions", nlohmann::json::object());
  const auto shown = missions.is_object() ? missions.find("objective") : missions.end();
  if (goal_ == AutoplayGoal::Career && missions.is_object() && shown != missions.end() &&
      shown->is_object() && shown->value("shown", false)) {
    if (tryClick(kObjectiveOk)) return;
  }
  fight(d);
}

bool Autoplay::tutorial(const nlohmann::json& d) {
  const nlohmann::json t =
      d.value("missions", nlohmann::json::object()).value("tutorial", nlohmann::json::object());
  const nlohmann::json name = t.value("running", nlohmann::json());
  const nlohmann::json path = t.value("control", nlohmann::json());
  if (!name.is_string() || !path.is_string()) {
    tutorialStep_.clear();
    return false;
  }
  const std::string step = name.get<std::string>(), control = path.get<std::string>();
  if (step != tutorialStep_) {
    tutorialStep_ = step;
    tutorialDone_ = false;
    tutorialSteps_.push_back(step);
  }
  setPhase("tutorial " + step);
  // As its message says: "Hold ..." holds the control down until the step is over, steering on
  // toward the nearest enemy; anything else is one tap (a second tap of the transform button
  // would undo the first).
  std::string message = t.value("message", std::string());
  std::transform(message.begin(), message.end(), message.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (message.rfind("hold", 0) != 0) {
    letGo();
    axes(0.f, 0.f);
    if (!tutorialDone_) tutorialDone_ = tryClick(control);
    return true;
  }
  hold(control);
  const nlohmann::json city = d.value("city", nlohmann::json::object());
  const std::string form = d.value("forms", nlohmann::json::object()).value("form", "");
  // On toward the mission's beacon when the career has one (the lesson's drive takes the
  // player to the deal), otherwise toward the nearest enemy.
  sp::Vec3 from, to;
  std::string what;
  const bool placed =
      form != "transforming" &&
      dumpPoint(city.value("player", nlohmann::json::object()).value("position", nlohmann::json()),
                from);
  if (placed && ((goal_ == AutoplayGoal::Career && missionGoal(d, from, to, what)) ||
                 nearestEnemy(d.value("level", nlohmann::json::object()), from, to) <
                     std::numeric_limits<float>::max()))
    toward(city, to);
  else
    axes(0.f, 0.f);
  return true;
}

void Autoplay::menu(const nlohmann::json& d) {
  setPhase("menu");
  const double now = automation_.now();
  // One snapshot of the live counts per visit, taken when the first button is live, so visits are
  // measured at the same point; decide clears countedMenu_ outside the menu.
  if (goal_ == AutoplayGoal::Soak && !countedMenu_ &&
      findLive(automation_.engine(), kMenuPath[0], Need::Click).live) {
    countedMenu_ = true;
    report_.menuVisits.push_back(d.value("liveCounts", nlohmann::json::object()));
  }
  if (menuStep_ >= static_cast<int>(menuPlan_.size())) return;
  if (menuStep_ == 0 && stepSince_ <= 0.0) stepSince_ = now;
  std::string path = menuPlan_[menuStep_];
  // This entry stands for a button chosen from the dump at each look; an empty answer counts as
  // not live yet.
  if (path == kHighestLevel) path = highestLevelButton(d);
  if (!path.empty() && tryClick(path)) {
    ++menuStep_;
    stepSince_ = now;
  } else if (goal_ == AutoplayGoal::Soak && now > stepSince_ + kStuckSeconds) {
    // Only the soak goal skips a step that stays unavailable; the win goal keeps trying until one
    // of decide's time limits ends the run.
    sp::log::error("autoplay: ", menuPlan_[menuStep_], " not live for ",
                   static_cast<int>(kStuckSeconds), " s; skipped");
    ++menuStep_;
    stepSince_ = now;
  }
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
  if (goal_ == AutoplayGoal::Career) return careerAfterLevel(d, won);
  if (goal_ == AutoplayGoal::Soak) {
    const double now = automation_.now();
    if (!inLevelEnd_) {
      inLevelEnd_ = true;
      endSeenAt_ = now;
      setPhase(won ? "won" : "failed");
      soakAfterLevel(won);
    }
    // A moment on the screen, as a player reads it.
    if (now >= endSeenAt_ + 1.0) tryClick(endButton_);
    return;
  }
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

  sp::Vec3 enemy;
  std::string enemyName;
  const float dist = nearestEnemy(level, from, enemy, &enemyName);
  // The career's missions: with no enemy close, go where the mission wants the player.
  sp::Vec3 goal;
  std::string what;
  // A mission that is not a fight (a chase, a capture, a rescue) goes first: it ends the level
  // sooner than the score does; a fight's targets are fought as any enemy, the nearest first.
  if (goal_ == AutoplayGoal::Career && missionGoal(d, from, goal, what) &&
      dist > (what == "targets"                       ? kFightOnTheWay
              : what == "marker"                      ? kRobotStandOff
              : level.value("missionHoldsWin", false) ? 0.f
                                                      : kMissionWayClear) &&
      backOffUntil_ < 0) {
    if ((what == "rescue" || what == "landing pad") && rescue(d, what, form)) return;
    setPhase("mission " + what);
    const float toGoal = sp::math::distance(sp::Vec3(goal.x, from.y, goal.z), from);
    const bool onFoot = form == "robot" && toGoal > kRobotStandOff;
    if ((onFoot || form == "flying") && now >= nextTransform_) {
      letGo();
      axes(0.f, 0.f);
      if (tryClick(control(onFoot ? "RobotControls/TransformButton" : "FlyControls/LandButton"))) {
        setPhase("transforming");
        nextTransform_ = now + 8.0;
        return;
      }
    }
    // Pressed against a kerb or a wall and going nowhere: back off, wheels turned, then on.
    if (form == "car" || form == "bike") {
      if (sp::math::distance(from, stuckFrom_) > 2.f) {
        stuckFrom_ = from;
        stuckSince_ = now;
      } else if (now > stuckSince_ + 2.5 && reverseUntil_ < now) {
        // Wedged on an enemy: the instant toggle stands the robot up and puts the car back on
        // its wheels above it.
        if (form == "car" && dist < kTooClose && now >= nextTransform_ &&
            tryClick(control("CarControls/TransformButton"))) {
          nextTransform_ = now + 0.3;
          stuckSince_ = now;
          return;
        }
        reverseUntil_ = now + 1.5;
        stuckSince_ = now + 1.5;
      }
    }
    if (now < reverseUntil_) {
      axes(lastH_ >= 0.f ? -1.f : 1.f, -1.f);
      letGo();
      return;
    }
    toward(city, goal);
    // A chased car is shot at as an enemy is, and so is an enemy that blocks the way.
    const float off = angleTo(forward, goal - from);
    const bool blocked = dist < kBlocking && angleTo(forward, enemy - from) < 30.f;
    if (form == "car" && blocked) {
      hold(control("CarControls/CarFireButton"));
      if (now >= nextThrow_ && tryClick("GameplayCanvas/GamePlayPanel/carProjectileButton"))
        nextThrow_ = now + 1.0;
    } else if (what == "chase" && form == "car" && toGoal < kCarGunRange && off < 15.f)
      hold(control("CarControls/CarFireButton"));
    else if (what == "chase" && form == "robot" && toGoal < kRobotGunRange && off < 25.f)
      hold(control("RobotControls/RobotFireButton"));
    else
      letGo();
    return;
  }
  if (dist == std::numeric_limits<float>::max()) {
    setPhase("searching");
    letGo();
    axes(0.f, 0.f);
    return;
  }

  // Held at arm's length by a mech (they hit hardest there and outwalk a robot's step back):
  // the instant toggle to the car and away for a moment; the guns come back round.
  if (goal_ == AutoplayGoal::Career && form == "robot" && dist < kCornered &&
      enemyName.find("Mech") != std::string::npos && now >= nextTransform_ &&
      tryClick(control("RobotControls/TransformButton"))) {
    breakAwayUntil_ = now + kBreakAwaySeconds;
    nextTransform_ = now + kBreakAwaySeconds + 2.0;
    return;
  }
  // Away from the nearest enemy, guns quiet.
  auto runAway = [&](const char* phase, float metres) {
    setPhase(phase);
    letGo();
    sp::Vec3 away = from - enemy;
    away.y = 0.f;
    if (sp::math::length(away) < 1e-3f) away = -forward;
    toward(city, from + sp::math::normalize(away) * metres);
  };
  if (now < breakAwayUntil_ && form == "car") return runAway("breaking away", 30.f);

  // Low on health: away for a while.
  const double maxHealth = level.value("maxHealth", 0.0);
  const double health = level.value("currentHealth", 0.0);
  if (backOffUntil_ >= 0 && now > backOffUntil_ + kBackOffAgainAfter) backOffUntil_ = -1.0;
  if (maxHealth > 0 && health / maxHealth < kLowHealth && backOffUntil_ < 0)
    backOffUntil_ = now + 6.0;
  if (backOffUntil_ >= 0 && now < backOffUntil_) return runAway("backing off", 25.f);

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
    // Too close: the walkers and robots hit hard at arm's length; step back, still facing
    // and shooting (the aim keeps the camera on the enemy).
    if (goal_ == AutoplayGoal::Career && target == enemy && dist < kTooClose)
      axes(0.f, -1.f);
    else if (target == enemy && dist < kRobotStandOff)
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
