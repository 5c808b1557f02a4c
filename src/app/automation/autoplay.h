#pragma once
// The autoplay bot: plays from a fresh install as a player would, through the automation
// library's actions only (clicks by path, held buttons, axes, aiming, steering), reading only
// the state dump and navigation queries. Goal "win-level-1": menu → career level 1 → fight
// until the level-complete screen shows after a win; "soak": level after level for the whole
// budget, with menu visits between, sampling memory and live counts.
#include <map>
#include <string>
#include <vector>

#include "app/automation/automation.h"
#include "platform/core/engine.h"

namespace app::automation {

enum class AutoplayGoal { WinLevel1, Soak };
// "win-level-1" or "soak"; false for anything else.
bool parseAutoplayGoal(const std::string& name, AutoplayGoal& out);

// Bounds of the win: game seconds after "Gameplay" first becomes active, real seconds since
// launch.
inline constexpr double kWinGameSeconds = 240.0;
inline constexpr double kWinRealSeconds = 360.0;

class Autoplay : public sp::EngineSystem {
 public:
  Autoplay(Automation& automation, AutoplayGoal goal);
  // The "autoplay" dump section lives as long as the engine: systems go after its sections.
  static Autoplay& start(Automation& automation, AutoplayGoal goal);

  const std::string& phase() const { return phase_; }
  void onFrameStart() override;
  nlohmann::json dump() const;

 private:
  struct Menu;
  void decide(const nlohmann::json& d);
  void menu(const nlohmann::json& d);
  void objective(const nlohmann::json& d);
  void fight(const nlohmann::json& d);
  void afterLevel(const nlohmann::json& d);
  void giveUp(const std::string& why);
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
  std::string held_;  // the on-screen button held down ("" none)
  float lastH_ = 0.f, lastV_ = 0.f;
  double nextThrow_ = 0.0, nextTransform_ = 0.0, backOffUntil_ = -1.0;
  bool aiming_ = false;
  double heldSince_ = 0.0;
  int shotsAtPress_ = 0;
};

}  // namespace app::automation
