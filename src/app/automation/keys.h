#pragma once
// The registry of automation keys: settings named "auto.*" (given with --set) and their
// parsers. A key's file registers it with a static object:
//
//   const KeyRegistration reg{"auto.strike", "auto.strike=S:TARGET;...  strike at S",
//                             [](const std::string& value, Automation& a, std::string& error) {
//                               ... a.schedule(...); return true;
//                             }};
//
// Every line registered here (and with HelpLine) is listed by --help.
#include <functional>
#include <string>
#include <vector>

#include "app/automation/automation.h"

namespace app::automation {

// False with `error` set when the value is malformed (the run exits 4 before its first frame).
using KeyParser =
    std::function<bool(const std::string& value, Automation& automation, std::string& error)>;

struct KeyRegistration {
  KeyRegistration(std::string key, std::string help, KeyParser parse);
};
// A --help line of its own (an option or a key that a script runner or game code reads).
struct HelpLine {
  explicit HelpLine(std::string line);
};

// Lines for --help, in registration order within each file, sorted by key.
std::vector<std::string> helpLines();
bool isRegisteredKey(const std::string& key);

// Reads every "auto.*" setting (and the "ui.clicks" shorthand) into the automation. False with
// `error` naming the key when one is unknown or malformed.
bool configure(Automation& automation, std::string& error);

// A parser for keys of "WHEN:REST;..." entries: each entry's WHEN is read and `entry` gets the
// rest; its error text is prefixed with the entry.
using TimedEntry = std::function<bool(Automation& automation, const When& when,
                                      const std::string& rest, std::string& error)>;
KeyParser timedEntries(TimedEntry entry);

// Splits "a;b;c" into entries, dropping empty ones.
std::vector<std::string> splitEntries(const std::string& list);
// Splits "WHEN:REST" of an entry; false (and `error`) when there is no ':' or WHEN is bad.
bool splitWhen(const std::string& entry, When& when, std::string& rest, std::string& error);

}  // namespace app::automation
