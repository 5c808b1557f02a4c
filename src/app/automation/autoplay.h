#pragma once
// The autoplay bot: plays from a fresh install as a player would, through the automation
// library's actions only (clicks by path, held buttons, axes, aiming, steering), reading only
// the state dump and navigation queries. Goal "win-level-1": menu → career level 1 → fight
// until the level-complete screen shows after a win; "soak": level after level for the whole
// budget, with menu visits between, sampling memory and live counts.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/automation/automation.h"
#include "platform/core/engine.h"

namespace app::automation {

enum class AutoplayGoal { WinLevel1, Soak, Career };
// "win-level-1", "soak" or "career"; false for anything else.
bool parseAutoplayGoal(const std::string& name, AutoplayGoal& out);

// Bounds of the win: game seconds after "Gameplay" first becomes active, real seconds since
// launch.
inline constexpr double kWinGameSeconds = 240.0;
inline constexpr double kWinRealSeconds = 360.0;
// The career: levels 1 to 10, each within this much game time of its start and these tries.
inline constexpr int kCareerLevels = 10;
inline constexpr double kCareerLevelGameSeconds = 420.0;
inline constexpr int kCareerTries = 12;

// What the soak checks, from its length: a short run (under 10 minutes) warms up for 1
// minute, allows 10 % of memory growth and leaves frame times unjudged; a long one warms up
// for 5 minutes and allows 5 % and no frame over 2 s.
struct SoakLimits {
  double warmUp = 300.0;
  double memoryFactor = 1.05;
  double frameLimit = 2.0;  // real seconds a frame may take
  static SoakLimits forRun(double seconds);
};

// The soak's findings, and its verdict on them ("" passes).
struct SoakReport {
  int levelsPlayed = 0, levelsWon = 0, levelsFailed = 0, sceneLoads = 0, errorsLogged = 0;
  std::vector<std::pair<double, long>> memory;  // real seconds, resident bytes
  // When a city was first loaded in this run (its navigation mesh made or read for the first
  // time): the memory it brings is content, not a leak, so growth is judged from the first
  // sample after the latest of these on.
  std::vector<double> contentLoads;
  std::vector<nlohmann::json> menuVisits;  // live counts at each arrival in the menu
  double longestFrame = 0.0;
  std::vector<std::string> failures;
  // Fills `failures` from the samples.
  void judge(const SoakLimits& limits);
  nlohmann::json json() const;
  std::string table() const;
};

// One level of the career as the bot played it.
struct CareerLevel {
  int level = 0;
  // From the level's (last) start to its end: the machine's clock, the game's.
  double wallSeconds = 0.0, gameSeconds = 0.0;
  int kills = 0;
  double healthLeft = 0.0;
  std::string mission;  // the level's own mission, "" none
  bool missionDone = false;
  // The winning try took the flying form, pressed RESCUE.
  bool flew = false, pressedRescue = false;
  int tries = 1;
  nlohmann::json json() const;
};

class Autoplay : public sp::EngineSystem {
 public:
  // `seconds`: the run's budget (the soak needs one).
  Autoplay(Automation& automation, AutoplayGoal goal, double seconds = 0.0);
  ~Autoplay() override;
  // The "autoplay" dump section lives as long as the engine: systems go after its sections.
  static Autoplay& start(Automation& automation, AutoplayGoal goal, double seconds = 0.0);
  void onQuit() override;

  const std::string& phase() const { return phase_; }
  void onFrameStart() override;
  nlohmann::json dump() const;

 private:
  struct Menu;
  void decide(const nlohmann::json& d);
  void menu(const nlohmann::json& d);
  void objective(const nlohmann::json& d);
  // A tutorial step with a control on show: does what it asks; false when none runs.
  bool tutorial(const nlohmann::json& d);
  void fight(const nlohmann::json& d);
  void afterLevel(const nlohmann::json& d);
  void giveUp(const std::string& why);
  // Career: a new level's start, its end (won or failed), the mission's own goal to go for.
  void careerLevelStarted(const nlohmann::json& d);
  void careerAfterLevel(const nlohmann::json& d, bool won);
  void careerRecordWin(const nlohmann::json& d);
  // Where the running mission wants the player (a chased car, a suspect, the drop point, a
  // reach point, the landing pad); false when it wants nothing of its own.
  bool missionGoal(const nlohmann::json& d, const sp::Vec3& from, sp::Vec3& goal,
                   std::string& what) const;
  // The rescue's flying: RESCUE from the car, then the stick toward the raft or the roof in
  // the air and on to the landing pad (autoplay_flight.cpp).
  // True when it acted (the bot does nothing else this look).
  bool rescue(const nlohmann::json& d, const std::string& what, const std::string& form);
  void fly(const nlohmann::json& d, const sp::Vec3& goal);
  void flightStick(float h, float v);
  bool flyingFrom(const nlohmann::json& d, sp::Vec3& at) const;
  // The running mission's goal as the dump places it, height kept.
  bool missionGoalInAir(const nlohmann::json& d, const std::string& what, sp::Vec3& goal) const;
  std::string goalName() const;
  // Soak: the next level after a win or fail, the menu round every fifth level.
  void soakAfterLevel(bool won);
  void soakFrame(double now);
  // A navigation mesh in the dump of a city not seen before in this run (by its polygon count)
  // is noted as new content in the report.
  void noteContentLoad(const nlohmann::json& d);
  // At the budget's end: the last sample, the checks; "" when they pass.
  std::string soakVerdict();
  void planMenu(bool round, bool firstLevel);
  void setPhase(const std::string& p);

  // Actions, counted by kind; a failing one is logged and tried again at a later decision.
  bool tryClick(const std::string& path);
  void hold(const std::string& path);
  void letGo();
  void axes(float h, float v);
  void toward(const nlohmann::json& city, const sp::Vec3& to);

  Automation& automation_;
  AutoplayGoal goal_;
  std::string phase_ = "splash";
  std::string result_ = "running";
  std::map<std::string, int> inputs_;
  int menuStep_ = 0;
  double nextDecision_ = 0.0;
  // Game time when "Gameplay" was first seen active (-1 before).
  double gameplayStart_ = -1.0;
  double winGameTime_ = -1.0;
  double wonAt_ = -1.0;  // real time the complete screen was first seen
  int kills_ = 0;
  double healthLeft_ = -1.0;
  int level_ = 1;
  // A scene became active since the last look; the frame and real time of that look.
  bool sceneChanged_ = true;
  long sceneFrame_ = 0;
  double sceneSince_ = 0.0;
  std::string held_;  // the on-screen button held down ("" none)
  float lastH_ = 0.f, lastV_ = 0.f;
  double nextThrow_ = 0.0, nextTransform_ = 0.0, backOffUntil_ = -1.0, breakAwayUntil_ = -1.0;
  bool aiming_ = false;
  // Soak.
  SoakLimits limits_;
  SoakReport report_;
  std::set<int> citiesSeen_;  // by their navigation mesh's polygon count
  std::vector<std::string> menuPlan_;
  double stepSince_ = 0.0;
  int endedActivation_ = 0;  // the "Gameplay" activation whose end was counted
  int failStreak_ = 0;
  bool roundNext_ = false, firstLevelNext_ = false;
  bool countedMenu_ = false;
  double nextSample_ = 0.0;
  std::int64_t lastFrameClock_ = 0;  // steady clock, ns
  int logSink_ = 0;
  bool judged_ = false;
  bool inLevelEnd_ = false;
  double endSeenAt_ = 0.0;
  std::string endButton_;
  double heldSince_ = 0.0;
  int shotsAtPress_ = 0;
  // Tutorial: the step on show, whether its button was tapped, the steps met in order.
  std::string tutorialStep_;
  bool tutorialDone_ = false;
  std::vector<std::string> tutorialSteps_;
  // Career.
  std::vector<CareerLevel> career_;
  int careerTries_ = 1;
  int careerLevelSeen_ = -1;  // the level index of the "Gameplay" activation in play
  double levelStartGame_ = -1.0, levelStartWall_ = -1.0;
  std::string levelMission_;
  bool levelRecorded_ = false;
  bool flew_ = false, pressedRescue_ = false;  // in this try
  bool newActivation_ = false;
  // Going nowhere on a mission's way: where and since when, and backing off until.
  sp::Vec3 stuckFrom_{0.f};
  double stuckSince_ = 0.0, reverseUntil_ = -1.0;
};

}  // namespace app::automation
