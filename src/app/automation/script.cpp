#include "app/automation/script.h"
#include "platform/io/json_read.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "app/automation/automation.h"
#include "app/options.h"
#include "platform/io/files.h"
#include "platform/io/json_number.h"

namespace app::automation {

namespace {
using json = nlohmann::json;

// Enough for any scenario, small enough that a typo cannot exhaust memory.
constexpr long kMaxUnrolledSteps = 100000;
// A script file: the longest scenario is a few kilobytes.
constexpr std::size_t kMaxScriptBytes = 4u << 20;
// Repeats inside repeats: the reader recurses once per level.
constexpr int kMaxRepeatNesting = 16;
// Array indices in an expectation's pointer: no dump holds a longer list, and past 64 bits the
// JSON library throws on the lookup.
constexpr unsigned long long kMaxPointerIndex = 1ull << 32;

// A pointer whose array indices (tokens of digits) all fit kMaxPointerIndex.
bool indicesFit(const std::string& pointer) {
  std::size_t i = 0;
  while (i < pointer.size()) {
    std::size_t end = pointer.find('/', i + 1);
    if (end == std::string::npos) end = pointer.size();
    std::string token = pointer.substr(i + 1, end - i - 1);
    if (!token.empty() && token.find_first_not_of("0123456789") == std::string::npos &&
        (token.size() > 10 || std::stoull(token) > kMaxPointerIndex))
      return false;
    i = end;
  }
  return true;
}

struct Parser {
  std::string error;

  // Returns false so that a caller can record the message and leave in one statement.
  bool fail(const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
  }
  bool seconds(const json& v, const std::string& where, double& out) {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
      return fail(where, "takes seconds (a number from 0)");
    out = v.get<double>();
    return true;
  }
  bool text(const json& v, const std::string& where, std::string& out) {
    if (!v.is_string() || v.get<std::string>().empty()) return fail(where, "takes a text");
    out = v.get<std::string>();
    return true;
  }

  bool expectations(const json& v, const std::string& where, std::vector<Expectation>& out) {
    if (!v.is_array() || v.empty()) return fail(where, "takes a list of expectations");
    static const std::map<std::string, Expectation::Op> ops{
        {"equals", Expectation::Op::Equals}, {"min", Expectation::Op::Min},
        {"max", Expectation::Op::Max},       {"contains", Expectation::Op::Contains},
        {"exists", Expectation::Op::Exists}, {"absent", Expectation::Op::Absent}};
    for (std::size_t i = 0; i < v.size(); ++i) {
      const json& e = v[i];
      std::string w = where + "[" + std::to_string(i) + "]";
      if (!e.is_object() || !e.contains("at") || !e["at"].is_string())
        return fail(w, "needs \"at\": a JSON pointer into the state dump");
      Expectation x;
      x.at = e["at"].get<std::string>();
      try {
        x.pointer = json::json_pointer(x.at);
      } catch (const json::exception&) {
        return fail(w, "\"" + x.at + "\" is not a JSON pointer");
      }
      if (!indicesFit(x.at))
        return fail(w, "\"" + x.at + "\" has an index past " + std::to_string(kMaxPointerIndex));
      int found = 0;
      for (auto it = e.begin(); it != e.end(); ++it) {
        if (it.key() == "at") continue;
        auto op = ops.find(it.key());
        if (op == ops.end()) return fail(w, "unknown check \"" + it.key() + "\"");
        ++found;
        x.op = op->second;
        x.value = it.value();
      }
      if (found != 1)
        return fail(w, "needs exactly one of equals, min, max, contains, exists, absent");
      if ((x.op == Expectation::Op::Min || x.op == Expectation::Op::Max) && !x.value.is_number())
        return fail(w, "min and max take a number");
      if ((x.op == Expectation::Op::Exists || x.op == Expectation::Op::Absent) &&
          !x.value.is_boolean())
        return fail(w, "exists and absent take true or false");
      out.push_back(std::move(x));
    }
    return true;
  }

  bool steps(const json& list, const std::string& prefix, const std::string& suffix,
             std::vector<ScriptStep>& out, int nesting = 0) {
    if (!list.is_array()) return fail(prefix.empty() ? "steps" : prefix, "takes a list of steps");
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string label = prefix + std::to_string(i + 1);
      if (!step(list[i], label, suffix, out, nesting)) return false;
      if (static_cast<long>(out.size()) > kMaxUnrolledSteps)
        return fail("step " + label + suffix,
                    "makes more than " + std::to_string(kMaxUnrolledSteps) + " steps");
    }
    return true;
  }

  bool step(const json& s, const std::string& label, const std::string& suffix,
            std::vector<ScriptStep>& out, int nesting) {
    std::string where = "step " + label + suffix;
    if (!s.is_object()) return fail(where, "is not an object");
    static const std::set<std::string> known{"at",    "after",   "until",  "within", "click",
                                             "press", "release", "axis",   "for",    "key",
                                             "pause", "dump",    "repeat", "steps",  "expect"};
    for (auto it = s.begin(); it != s.end(); ++it)
      if (!known.contains(it.key())) return fail(where, "unknown step kind \"" + it.key() + "\"");
    int actions = 0;
    for (const char* k : {"click", "press", "release", "axis", "key", "pause", "dump", "repeat"})
      actions += s.contains(k);
    if (actions > 1) return fail(where, "has more than one action");
    if (s.contains("at") && s.contains("after"))
      return fail(where, "has both \"at\" and \"after\"");

    if (s.contains("repeat")) {
      for (const char* k : {"at", "after", "until", "within", "expect", "for"})
        if (s.contains(k)) return fail(where, std::string("a repeat takes no \"") + k + "\"");
      const json& n = s["repeat"];
      const auto count = n.is_number_integer() ? sp::json::toInteger<long>(n) : std::nullopt;
      if (!count || *count < 1) return fail(where, "\"repeat\" takes a whole number from 1");
      if (!s.contains("steps")) return fail(where, "a repeat needs \"steps\"");
      if (!s["steps"].is_array() || s["steps"].empty())
        return fail(where, "a repeat needs at least one step");
      if (nesting >= kMaxRepeatNesting)
        return fail(where, "repeats nested deeper than " + std::to_string(kMaxRepeatNesting));
      // Checked before multiplying: a count near 2^63 would overflow the product.
      const long budget = kMaxUnrolledSteps - static_cast<long>(out.size());
      const long times = *count;
      if (times > budget || static_cast<long>(s["steps"].size()) > budget / times)
        return fail(where, "repeats more than " + std::to_string(kMaxUnrolledSteps) + " steps");
      for (long r = 1; r <= times; ++r) {
        std::string rs = " (repeat " + std::to_string(r) + " of " + std::to_string(times) + ")";
        if (!steps(s["steps"], label + ".", rs + suffix, out, nesting + 1)) return false;
      }
      return true;
    }
    if (s.contains("steps")) return fail(where, "\"steps\" belongs to a repeat");

    ScriptStep st;
    st.label = label + suffix;
    double v = 0;
    if (s.contains("at")) {
      if (!seconds(s["at"], where + " at", v)) return false;
      st.at = v;
    }
    if (s.contains("after")) {
      if (!seconds(s["after"], where + " after", v)) return false;
      st.after = v;
    }
    if (s.contains("until")) {
      if (!expectations(s["until"], where + " until", st.until)) return false;
      if (!s.contains("within")) return fail(where, "\"until\" needs \"within\" seconds");
      if (!seconds(s["within"], where + " within", st.within)) return false;
    } else if (s.contains("within")) {
      return fail(where, "\"within\" belongs to \"until\"");
    }
    if (s.contains("for") && !s.contains("axis")) return fail(where, "\"for\" belongs to \"axis\"");

    using K = ScriptStep::Kind;
    const std::pair<const char*, K> pathActions[] = {{"click", K::Click},
                                                     {"press", K::Press},
                                                     {"release", K::Release},
                                                     {"key", K::Key},
                                                     {"dump", K::Dump}};
    for (auto [name, kind] : pathActions)
      if (s.contains(name)) {
        if (!text(s[name], where + " " + name, st.target)) return false;
        st.kind = kind;
      }
    if (s.contains("axis")) {
      const json& a = s["axis"];
      if (!a.is_object() || a.empty()) return fail(where, "\"axis\" takes {NAME: VALUE}");
      for (auto it = a.begin(); it != a.end(); ++it) {
        if (!it.value().is_number() || !std::isfinite(it.value().get<double>()))
          return fail(where, "axis " + it.key() + " takes a number");
        st.axes[it.key()] = it.value().get<float>();
      }
      if (s.contains("for")) {
        if (!seconds(s["for"], where + " for", v)) return false;
        st.axisFor = v;
      }
      st.kind = K::Axis;
    }
    if (s.contains("pause")) {
      if (!s["pause"].is_boolean()) return fail(where, "\"pause\" takes true or false");
      st.pause = s["pause"].get<bool>();
      st.kind = K::Pause;
    }
    if (s.contains("expect") && !expectations(s["expect"], where + " expect", st.expect))
      return false;
    out.push_back(std::move(st));
    return true;
  }
};

bool isNumberLike(const json& v) {
  return v.is_number();
}
}  // namespace

// The names are indexed by the enum's value, so their order must match Expectation::Op; a new
// operator needs its name at the same position.
std::string describe(const Expectation& e) {
  static const char* names[] = {"equals", "min", "max", "contains", "exists", "absent"};
  return e.at + " " + names[static_cast<int>(e.op)] + " " + e.value.dump();
}

// A value missing from the dump fails the comparisons, while an explicit null counts as present.
// "exists": false means the same as "absent": true.
std::string check(const Expectation& e, const nlohmann::json& dump) {
  const bool present = dump.contains(e.pointer);
  const json found = present ? dump.at(e.pointer) : json();
  std::string foundText = present ? found.dump() : "nothing";
  auto fails = [&] { return "expected " + describe(e) + ", found " + foundText; };
  switch (e.op) {
    case Expectation::Op::Exists:
      return present == e.value.get<bool>() ? "" : fails();
    case Expectation::Op::Absent:
      return present != e.value.get<bool>() ? "" : fails();
    case Expectation::Op::Equals:
      // Numbers compare by value: 1 and 1.0 are the same count.
      if (present && isNumberLike(found) && isNumberLike(e.value))
        return found.get<double>() == e.value.get<double>() ? "" : fails();
      return present && found == e.value ? "" : fails();
    // Both bounds are inclusive, so min 3 accepts 3. A missing or non-numeric value fails rather
    // than counting as 0.
    case Expectation::Op::Min:
      return present && found.is_number() && found.get<double>() >= e.value.get<double>() ? ""
                                                                                          : fails();
    case Expectation::Op::Max:
      return present && found.is_number() && found.get<double>() <= e.value.get<double>() ? ""
                                                                                          : fails();
    // The type found decides the meaning: a substring of a string, an equal element of an array,
    // or a key of an object. Other pairings fail.
    case Expectation::Op::Contains:
      if (!present) return fails();
      if (found.is_string() && e.value.is_string())
        return found.get<std::string>().find(e.value.get<std::string>()) != std::string::npos
                   ? ""
                   : fails();
      if (found.is_array()) {
        for (const auto& x : found)
          if (x == e.value) return "";
        return fails();
      }
      if (found.is_object() && e.value.is_string())
        return found.contains(e.value.get<std::string>()) ? "" : fails();
      return fails();
  }
  return fails();
}

bool parseScript(const std::string& text, const std::string& baseDir, Script& out,
                 std::string& error) {
  bool tooDeep = false;
  json j = sp::json::parse(text, &tooDeep);
  if (j.is_discarded()) {
    error = tooDeep ? "not JSON (nested deeper than 256 levels)" : "not JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "a script is a JSON object";
    return false;
  }
  Parser p;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "settings" && it.key() != "persistent" && it.key() != "frameDt" &&
        it.key() != "steps") {
      error = "unknown key \"" + it.key() + "\" (settings, persistent, frameDt, steps)";
      return false;
    }
  if (j.contains("settings")) {
    if (!j["settings"].is_object()) {
      error = "\"settings\" takes an object of KEY: VALUE";
      return false;
    }
    out.settings = j["settings"];
  }
  if (j.contains("persistent")) {
    std::string folder;
    if (!p.text(j["persistent"], "persistent", folder)) {
      error = p.error;
      return false;
    }
    out.persistent = folder.front() == '/' ? folder : baseDir + "/" + folder;
  }
  if (j.contains("frameDt")) {
    const json& dt = j["frameDt"];
    if (!dt.is_number() || !validFrameDt(dt.get<double>())) {
      error = "\"frameDt\" takes seconds in (0, 1], at least 0.0001";
      return false;
    }
    out.frameDt = dt.get<float>();
  }
  if (!j.contains("steps")) {
    error = "a script needs \"steps\"";
    return false;
  }
  if (!p.steps(j["steps"], "", "", out.steps)) {
    error = p.error;
    return false;
  }
  return true;
}

int loadScript(const std::string& path, Script& out, std::string& error) {
  auto text = sp::files::readText(path);
  if (!text) {
    error = "cannot read " + path;
    return kStatusStartError;
  }
  // Each step read takes a tree node of its own before any limit on steps can count it.
  if (text->size() > kMaxScriptBytes) {
    error = path + ": larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
    return kStatusMalformedInput;
  }
  std::string base = std::filesystem::path(path).parent_path().string();
  if (!parseScript(*text, base.empty() ? "." : base, out, error)) {
    error = path + ": " + error;
    return kStatusMalformedInput;
  }
  return kStatusDone;
}

// script.persistent must name an existing folder; an empty one is reported as an error, not
// skipped.
bool copyPersistent(const Script& script, const std::string& persistentDir, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(script.persistent, ec)) {
    error = "the persistent folder " + script.persistent + " is not there";
    return false;
  }
  fs::create_directories(persistentDir, ec);
  // Files of the same name are replaced, and others already in the target stay. Without
  // `recursive`, subfolders would be left out.
  fs::copy(script.persistent, persistentDir,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing |
               fs::copy_options::skip_symlinks,
           ec);
  if (ec) {
    error = "cannot copy " + script.persistent + " into " + persistentDir + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace app::automation
