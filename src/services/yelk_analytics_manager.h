#pragma once
// The game's analytics facade: every event the game reports passes through here to the
// analytics service, which keeps it only while collection is switched on.
#include <string>

class YelkAnalyticsManager {
 public:
  static void InitializeAnalytics() {}
  static void reportLevelStart(int levelNo) {}
  static void reportLevelComplete(int levelNo, int timeTaken) {}
  static void reportLevelFail(int levelNo, int timeTaken) {}
  static void reportTimeAsRobot(float time);
  static void reportTimeAsPlane(float time);
  static void hudButtonPressed(const std::string& buttonName);
  static void ratePopUpShown() {}
  static void ratePopLaterClicked() {}
  static void ratePopRateUsClicked() {}
  static void healthFinishedReviveShown() {}
  static void reviveUsedFromPop() {}
  static void reviveUsedFromFail() {}
  static void reportGeneralEvent(const std::string& name);
  static void reportGeneralEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& value);
  static void reportGeneralEvent(const std::string& name, const std::string& parameterName,
                                 float value);
  static void reportGeneralEvent(const std::string& name, const std::string& parameterName,
                                 int value);
  // Avoids the ambiguity of a text literal between the string and the number forms.
  static void reportGeneralEvent(const std::string& name, const std::string& parameterName,
                                 const char* value) {
    reportGeneralEvent(name, parameterName, std::string(value));
  }
  // roundTo × (i ÷ roundTo rounded to the nearest integer, halves to the even neighbour).
  // A roundTo of 0 returns i unchanged (and says so in the log).
  static int RoundOff(int i, int roundTo);
};
