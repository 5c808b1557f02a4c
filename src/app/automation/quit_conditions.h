#pragma once
// The registry of auto.quitOn forms. "scene:NAME[#N][+S]" is built in; screens of a level
// register their own form from their file:
//
//   const QuitConditionRegistration reg{"level-complete: the level-complete screen shows",
//       [](const std::string& value, Automation& a, std::string& error) -> QuitParse {...}};
//
// Each parser is offered the value in turn; the first that recognises it decides.
#include <functional>
#include <string>
#include <vector>

#include "app/automation/automation.h"

namespace app::automation {

enum class QuitParse {
  NotMine,    // the value is some other form
  Added,      // the condition was added to the automation
  Malformed,  // the form is this parser's but the value is bad (`error` says why)
};
using QuitConditionParser =
    std::function<QuitParse(const std::string& value, Automation& automation, std::string& error)>;

struct QuitConditionRegistration {
  // `help` is the --help line of the form.
  QuitConditionRegistration(std::string help, QuitConditionParser parse);
};

std::vector<std::string> quitConditionHelp();
// Offers one auto.quitOn value to every registered form.
bool addQuitCondition(const std::string& value, Automation& automation, std::string& error);

}  // namespace app::automation
