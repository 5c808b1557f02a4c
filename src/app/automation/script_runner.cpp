#include "app/automation/script_runner.h"

#include "app/automation/actions.h"
#include "platform/core/state_dump.h"
#include "platform/io/files.h"

namespace app::automation {

// The waiter describes the step still to come, or returns an empty string when none is. It
// captures `this`, so the runner must stay in place for as long as the Automation may call it.
ScriptRunner::ScriptRunner(Automation& automation, Script script)
    : automation_(automation), script_(std::move(script)) {
  automation_.addWaiter([this]() -> std::string {
    if (finished_ || next_ >= script_.steps.size()) return {};
    return "script step " + script_.steps[next_].label + " (" + std::to_string(stepsLeft()) +
           " steps left)";
  });
}

ScriptRunner& ScriptRunner::start(Automation& automation, Script script) {
  return automation.engine().addSystem<ScriptRunner>(automation, std::move(script));
}

// The 1e-9 s absorbs rounding, so a clock at 4.9999999999 meets "at" 5. For the first step "after"
// counts from time 0.
bool ScriptRunner::due(const ScriptStep& s) const {
  const double now = automation_.now() + 1e-9;
  if (s.at) return now >= *s.at;
  if (s.after) return now >= lastDone_ + *s.after;
  return automation_.engine().time().frameCount() > lastDoneFrame_;
}

void ScriptRunner::failStep(const ScriptStep& s, const std::string& why) {
  sp::log::error("script: step ", s.label, " failed: ", why);
  finished_ = true;
  automation_.markFailed();
}

std::string ScriptRunner::act(const ScriptStep& s) {
  sp::Engine& e = automation_.engine();
  using K = ScriptStep::Kind;
  switch (s.kind) {
    case K::None:
      return {};
    case K::Click:
      return automation_.perform("click " + s.target,
                                 [&](Automation&) { return click(e, s.target); });
    case K::Press:
    case K::Release: {
      bool down = s.kind == K::Press;
      return automation_.perform((down ? "press " : "release ") + s.target,
                                 [&](Automation&) { return press(e, s.target, down); });
    }
    case K::Axis: {
      When now{automation_.now()};
      for (const auto& [name, value] : s.axes) {
        std::string what = "axis " + name + " = " + std::to_string(value);
        if (std::string err = automation_.perform(
                what, [&, n = name, v = value](Automation&) { return setAxis(e, n, v); });
            !err.empty())
          return err;
        if (s.axisFor) {
          When end = now;
          end.seconds += *s.axisFor;
          automation_.schedule(end, "axis " + name + " released",
                               [n = name](Automation& a) { return setAxis(a.engine(), n, 0.f); });
        }
      }
      return {};
    }
    case K::Key: {
      auto key = keyByName(s.target);
      if (!key) return "no key " + s.target;
      return automation_.perform("key " + s.target, [&](Automation&) { return pressKey(e, *key); });
    }
    case K::Pause:
      return automation_.perform(s.pause ? "pause" : "resume",
                                 [&](Automation&) { return setPaused(e, s.pause); });
    case K::Dump:
      return automation_.perform("dump " + s.target, [&](Automation&) -> std::string {
        if (!sp::files::writeAtomic(s.target, sp::StateDump::text(e.stateDump().dump()) + "\n"))
          return "cannot write " + s.target;
        return {};
      });
  }
  return {};
}

bool ScriptRunner::perform(const ScriptStep& s) {
  if (std::string err = act(s); !err.empty()) {
    failStep(s, err);
    return false;
  }
  if (!s.expect.empty()) {
    nlohmann::json dump = automation_.engine().stateDump().dump();
    for (const Expectation& x : s.expect)
      if (std::string why = check(x, dump); !why.empty()) {
        failStep(s, why);
        return false;
      }
  }
  return true;
}

void ScriptRunner::onFrameStart() {
  if (finished_ || automation_.failed() || automation_.engine().app().quitRequested()) return;
  if (next_ >= script_.steps.size()) {
    finished_ = true;
    sp::log::info("script: all ", script_.steps.size(), " steps passed");
    automation_.succeed("script done");
    return;
  }
  const ScriptStep& s = script_.steps[next_];
  if (!waiting_) {
    if (!due(s)) return;
    waiting_ = !s.until.empty();
    waitStart_ = automation_.now();
  }
  if (waiting_) {
    nlohmann::json dump = automation_.engine().stateDump().dump();
    std::string why;
    for (const Expectation& x : s.until)
      if (why = check(x, dump); !why.empty()) break;
    if (!why.empty()) {
      if (automation_.now() + 1e-9 >= waitStart_ + s.within)
        failStep(s, "until timed out after " + std::to_string(s.within) + " s: " + why);
      return;
    }
    waiting_ = false;
  }
  if (!perform(s)) return;
  lastDone_ = automation_.now();
  lastDoneFrame_ = automation_.engine().time().frameCount();
  ++next_;
}

}  // namespace app::automation
