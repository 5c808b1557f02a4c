#pragma once
// Scenario scripts (--script FILE): a JSON file with optional "settings" (applied as --set is),
// optional "persistent" (a folder, relative to the script, copied into the persistent folder
// before the engine starts), optional "frameDt" (the headless frame time, as --frame-dt, for
// scenarios that must live through minutes of game time) and "steps", run in order by the
// ScriptRunner.
//
// A step: timing ("at" S since launch, "after" S since the previous step, or none: the next
// frame; "until" [expectations] with "within" S waits for them), at most one action ("click",
// "press", "release": PATH; "axis": {NAME: V} with optional "for" S; "key": NAME; "pause":
// bool; "dump": FILE; "repeat": N with "steps": [...]), and "expect": [expectations] checked
// after the action. An expectation: {"at": a JSON pointer into the live state dump, and one of
// "equals", "min", "max", "contains", "exists", "absent"}.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app::automation {

struct Expectation {
  enum class Op { Equals, Min, Max, Contains, Exists, Absent };
  std::string at;  // the pointer as written
  nlohmann::json::json_pointer pointer;
  Op op = Op::Exists;
  nlohmann::json value;
};
// Empty when the dump meets it, else "expected <what>, found <value>".
std::string check(const Expectation& e, const nlohmann::json& dump);
std::string describe(const Expectation& e);

struct ScriptStep {
  enum class Kind { None, Click, Press, Release, Axis, Key, Pause, Dump };
  std::string label;  // "3", or "4.2 (repeat 3 of 10)" inside a repeat
  std::optional<double> at, after;
  std::vector<Expectation> until;
  double within = 0.0;
  Kind kind = Kind::None;
  std::string target;  // path, key name or file
  std::map<std::string, float> axes;
  std::optional<double> axisFor;
  bool pause = false;
  std::vector<Expectation> expect;
};

struct Script {
  nlohmann::json settings = nlohmann::json::object();
  std::string persistent;         // absolute, or empty
  std::optional<float> frameDt;   // the headless frame time, unless --frame-dt is given
  std::vector<ScriptStep> steps;  // repeats unrolled
};

// False with `error` when the text is not a script; `baseDir` resolves "persistent".
bool parseScript(const std::string& text, const std::string& baseDir, Script& out,
                 std::string& error);
// Reads and parses a script file. 1 when it cannot be read, 4 when it is malformed, else 0.
int loadScript(const std::string& path, Script& out, std::string& error);
// Copies the script's "persistent" folder into `persistentDir` (files only; links are
// skipped). False with `error` when it cannot.
bool copyPersistent(const Script& script, const std::string& persistentDir, std::string& error);

}  // namespace app::automation
