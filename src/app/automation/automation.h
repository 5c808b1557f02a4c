#pragma once
// Headless automation: actions a player could take (clicks, presses, axes, keys, pause, quit),
// scheduled on real time since launch or since a scene's N-th activation, and conditions that
// end the run. It reaches the game only through the input layer, the widget layer and the
// state dump. Every action is logged "automation: ..."; a failed one ends the run through the
// quit path with status 3.
//
// Extension: a new "auto.*" key lives in a file of its own in this folder and registers its
// parser there with a static `KeyRegistration` (keys.h); a new `auto.quitOn` form registers a
// `QuitConditionRegistration` (quit_conditions.h). The folder is one object library, so every
// file's registration is linked in without a central list.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace app::automation {

// Exit statuses of a run.
inline constexpr int kStatusDone = 0;
inline constexpr int kStatusStartError = 1;
inline constexpr int kStatusBudgetEnded = 2;
inline constexpr int kStatusActionFailed = 3;
inline constexpr int kStatusMalformedInput = 4;

// When an action runs: `seconds` of real time after launch (scene empty) or after the
// `activation`-th activation of `scene` (names compare without regard to case).
struct When {
  double seconds = 0.0;
  std::string scene;
  int activation = 1;
};
// "S", "NAME@S" or "NAME#N@S".
bool parseWhen(std::string_view text, When& out, std::string& error);
std::string describe(const When& when);

class Automation : public sp::EngineSystem {
 public:
  // Empty on success, else what went wrong (it becomes the failure's log line).
  using Action = std::function<std::string(Automation&)>;
  // True once the condition holds.
  using Condition = std::function<bool(Automation&)>;

  // Create before the first scene is loaded, so its activation is counted.
  explicit Automation(sp::Engine& engine);
  ~Automation() override;
  static Automation& of(sp::Engine& engine);

  sp::Engine& engine() const { return engine_; }
  // Real seconds since launch (headless runs: the unscaled frame times).
  double now() const;
  // Real time of the n-th activation of a scene since launch, once it happened.
  std::optional<double> activationTime(std::string_view scene, int n = 1) const;
  int activationCount(std::string_view scene) const;

  // Runs `action` at the frame start once `when` is due, logging "automation: <description>".
  void schedule(When when, std::string description, Action action);
  // Runs an action now; false when it failed (the run is then ending with status 3).
  bool run(const std::string& description, const Action& action);
  // Runs an action now, logged like every action; returns its failure text and leaves the
  // outcome to the caller (a script names its step).
  std::string perform(const std::string& description, const Action& action);
  std::size_t pendingActions() const { return scheduled_.size(); }

  // The run ends with status 0 at the frame start where any of these first holds.
  void addQuitCondition(std::string description, Condition met);
  // A quit condition was given and none has held yet.
  bool waitingToQuit() const { return !quitConditions_.empty() && !quitMet_; }
  // Something else the run waits for (a script's remaining steps): the text names what is
  // awaited, empty once nothing is.
  void addWaiter(std::function<std::string()> awaited);
  // What the run still waits for (a budget ending now exits 2): unmet quit conditions,
  // actions not yet run, waiters' texts. Nothing once the run got what it waited for.
  std::vector<std::string> waitingFor() const;
  // The run got what it waited for (a quit condition held, a script passed): quit with 0.
  void succeed(const std::string& why);

  // Logs "automation: FAILED <what>" and ends the run through the quit path with status 3.
  void fail(const std::string& what);
  // The same without the log line, for a caller that logged the failure in its own words.
  void markFailed();
  bool failed() const { return failed_; }

  void onFrameStart() override;

 private:
  struct Scheduled {
    When when;
    std::string description;
    Action action;
    std::uint64_t order;
  };
  struct QuitCondition {
    std::string description;
    Condition met;
  };
  std::optional<double> dueTime(const When& when) const;
  void noteActivation(const std::string& name);

  sp::Engine& engine_;
  int listener_ = 0;
  std::vector<Scheduled> scheduled_;
  std::uint64_t nextOrder_ = 0;
  std::vector<QuitCondition> quitConditions_;
  std::vector<std::function<std::string()>> waiters_;
  bool quitMet_ = false;
  bool failed_ = false;
  // Lower-cased scene name → real time of each activation.
  std::map<std::string, std::vector<double>, std::less<>> activations_;
};

}  // namespace app::automation
