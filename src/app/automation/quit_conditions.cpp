#include "app/automation/quit_conditions.h"

#include "app/automation/keys.h"

namespace app::automation {

namespace {
struct QuitRegistry {
  std::vector<QuitConditionParser> parsers;
  std::vector<std::string> help;
};
QuitRegistry& quitRegistry() {
  static QuitRegistry r;
  return r;
}

const KeyRegistration quitOnKey{
    "auto.quitOn",
    "auto.quitOn=COND;...        quit with status 0 once COND holds (2 if a budget ends first)",
    [](const std::string& value, Automation& a, std::string& error) {
      auto entries = splitEntries(value);
      if (entries.empty()) {
        error = "no condition given";
        return false;
      }
      // Stops at the first refused entry; conditions added before it stay in the automation.
      for (const std::string& entry : entries)
        if (!addQuitCondition(entry, a, error)) return false;
      return true;
    }};
}  // namespace

QuitConditionRegistration::QuitConditionRegistration(std::string help, QuitConditionParser parse) {
  quitRegistry().parsers.push_back(std::move(parse));
  quitRegistry().help.push_back(std::move(help));
}

std::vector<std::string> quitConditionHelp() {
  return quitRegistry().help;
}

bool addQuitCondition(const std::string& value, Automation& automation, std::string& error) {
  for (const auto& parse : quitRegistry().parsers) {
    switch (parse(value, automation, error)) {
      case QuitParse::Added:
        return true;
      case QuitParse::Malformed:
        return false;
      case QuitParse::NotMine:
        break;
    }
  }
  error = "\"" + value + "\" is no known quit condition";
  return false;
}

}  // namespace app::automation
