#include "app/automation/keys.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace app::automation {

namespace {
struct KeyRegistry {
  std::map<std::string, KeyParser> parsers;
  std::vector<std::string> help;
};
// Built on first use: registrations run during static initialisation, in any order.
KeyRegistry& keyRegistry() {
  static KeyRegistry r;
  return r;
}
}  // namespace

KeyRegistration::KeyRegistration(std::string key, std::string help, KeyParser parse) {
  keyRegistry().parsers[std::move(key)] = std::move(parse);
  keyRegistry().help.push_back(std::move(help));
}

HelpLine::HelpLine(std::string line) {
  keyRegistry().help.push_back(std::move(line));
}

std::vector<std::string> helpLines() {
  std::vector<std::string> out = keyRegistry().help;
  std::sort(out.begin(), out.end());
  return out;
}

bool isRegisteredKey(const std::string& key) {
  return keyRegistry().parsers.contains(key);
}

std::vector<std::string> splitEntries(const std::string& list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // start may equal the size, after a trailing ';' or for an empty list; substr allows that and
  // gives an empty entry, which is dropped. "a; b;;c" yields a, b and c.
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string entry = list.substr(start, end - start);
    // Whitespace around entries is a typing convenience, not part of a path.
    auto first = entry.find_first_not_of(" \t");
    auto last = entry.find_last_not_of(" \t");
    if (first != std::string::npos) out.push_back(entry.substr(first, last - first + 1));
    start = end + 1;
  }
  return out;
}

bool splitWhen(const std::string& entry, When& when, std::string& rest, std::string& error) {
  // The first ':' ends the time, so the remainder may contain more: "2:a:b" gives the time 2 and
  // the rest "a:b".
  std::size_t colon = entry.find(':');
  if (colon == std::string::npos) {
    error = "\"" + entry + "\" has no WHEN: before its target";
    return false;
  }
  if (!parseWhen(std::string_view(entry).substr(0, colon), when, error)) return false;
  rest = entry.substr(colon + 1);
  if (rest.empty()) {
    error = "\"" + entry + "\" names nothing after the ':'";
    return false;
  }
  return true;
}

KeyParser timedEntries(TimedEntry entry) {
  return [entry = std::move(entry)](const std::string& value, Automation& a, std::string& error) {
    for (const std::string& e : splitEntries(value)) {
      When when;
      std::string rest;
      if (!splitWhen(e, when, rest, error)) return false;
      // Entries before a bad one have already been acted on and are not taken back, so a caller
      // must treat false as the end of the run.
      if (!entry(a, when, rest, error)) {
        error = "\"" + e + "\" " + error;
        return false;
      }
    }
    return true;
  };
}

bool configure(Automation& automation, std::string& error) {
  const auto& all = automation.engine().settings().all();
  for (auto it = all.begin(); it != all.end(); ++it) {
    const std::string& key = it.key();
    bool ours = key.rfind("auto.", 0) == 0 || key == "ui.clicks";
    if (!ours) continue;
    auto p = keyRegistry().parsers.find(key);
    if (p == keyRegistry().parsers.end()) {
      error = "unknown automation key " + key;
      return false;
    }
    // "--set auto.objectiveOk=1" reads the value as a number; the key sees its text.
    if (!it.value().is_string() && !it.value().is_number()) {
      error = key + " takes a text value";
      return false;
    }
    const std::string text =
        it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    std::string why;
    if (!p->second(text, automation, why)) {
      error = key + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace app::automation
