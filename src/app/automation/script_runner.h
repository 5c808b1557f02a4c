#pragma once
// Runs a scenario script's steps, one at most per frame, through the automation library's
// actions. All steps passed: the run quits with status 0. A failing step logs
// "script: step N failed: ..." and the run quits through the normal path with status 3; a
// budget that ends with steps left exits 2.
#include "app/automation/automation.h"
#include "app/automation/script.h"

namespace app::automation {

class ScriptRunner : public sp::EngineSystem {
 public:
  // Add after the Automation, so its scheduled actions run first in a frame.
  ScriptRunner(Automation& automation, Script script);
  static ScriptRunner& start(Automation& automation, Script script);

  std::size_t stepsLeft() const { return script_.steps.size() - next_; }
  void onFrameStart() override;

 private:
  bool due(const ScriptStep& s) const;
  // False when the step failed (the run is ending).
  bool perform(const ScriptStep& s);
  void failStep(const ScriptStep& s, const std::string& why);
  std::string act(const ScriptStep& s);

  Automation& automation_;
  Script script_;
  std::size_t next_ = 0;
  bool waiting_ = false;  // the current step's "until" is being waited for
  double waitStart_ = 0.0;
  double lastDone_ = 0.0;
  std::int64_t lastDoneFrame_ = 0;
  bool finished_ = false;
};

}  // namespace app::automation
