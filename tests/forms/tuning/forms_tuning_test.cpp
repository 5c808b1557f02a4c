// data/forms.json: the shipped file holds the numbers the game had in code; a field of the
// wrong kind, a number out of range or a missing file is logged and keeps the default.
#include <gtest/gtest.h>

#include "forms/forms_tuning.h"
#include "platform/core/log.h"
#include "test_support.h"

namespace {

void expectSame(const FormsTuning& a, const FormsTuning& b) {
  EXPECT_EQ(a.minigunDamage, b.minigunDamage);
  EXPECT_EQ(a.upgradedMinigunDamage, b.upgradedMinigunDamage);
  EXPECT_FLOAT_EQ(a.minigunReload, b.minigunReload);
  EXPECT_FLOAT_EQ(a.minigunSpeed, b.minigunSpeed);
  EXPECT_FLOAT_EQ(a.fireballReload, b.fireballReload);
  EXPECT_FLOAT_EQ(a.fireballSpeed, b.fireballSpeed);
  EXPECT_FLOAT_EQ(a.transformationWait, b.transformationWait);
  EXPECT_FLOAT_EQ(a.carToRobotWait, b.carToRobotWait);
  EXPECT_FLOAT_EQ(a.robotToCarWait, b.robotToCarWait);
  EXPECT_FLOAT_EQ(a.carRideHeight, b.carRideHeight);
}

TEST(FormsTuning, TheShippedFileHoldsTheNumbersTheGameHadInCode) {
  sp::LogCapture log(sp::LogLevel::Warning);
  FormsTuning shipped = loadFormsTuning(sptest::sourceDataDir() + "/forms.json");
  EXPECT_TRUE(log.lines().empty());
  FormsTuning was;
  EXPECT_EQ(was.minigunDamage, 10);
  EXPECT_EQ(was.upgradedMinigunDamage, 25);
  EXPECT_FLOAT_EQ(was.transformationWait, 1.38f);
  EXPECT_FLOAT_EQ(was.carToRobotWait, 3.28f);
  EXPECT_FLOAT_EQ(was.robotToCarWait, 5.18f);
  expectSame(shipped, was);
}

TEST(FormsTuning, AFieldThatCannotBeUsedIsLoggedAndKeepsItsDefault) {
  struct Case {
    const char* what;
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"wrong kind", R"({"minigun": {"damage": "lots"}})",
       "Forms data: f.json: field minigun.damage skipped (wrong kind)"},
      {"out of range", R"({"transformation": {"carToRobotWait": -2}})",
       "Forms data: f.json: field transformation.carToRobotWait skipped (out of range)"},
      {"a whole number wanted", R"({"minigun": {"upgradedDamage": 2.5}})",
       "Forms data: f.json: field minigun.upgradedDamage skipped (wrong kind)"},
      {"not an object", R"({"car": 3})", "Forms data: f.json: field car skipped (not an object)"},
      {"not JSON", "{ torn",
       "Forms data: f.json: not a JSON object; the built-in numbers are used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sp::LogCapture log(sp::LogLevel::Warning);
    expectSame(parseFormsTuning(c.text, "f.json"), FormsTuning{});
    EXPECT_TRUE(log.contains(c.line));
  }
}

TEST(FormsTuning, AGoodFieldIsTakenAndTheOthersKeepTheirDefaults) {
  FormsTuning t =
      parseFormsTuning(R"({"minigun": {"damage": 12}, "car": {"rideHeight": 0.9}})", "f.json");
  EXPECT_EQ(t.minigunDamage, 12);
  EXPECT_FLOAT_EQ(t.carRideHeight, 0.9f);
  EXPECT_EQ(t.upgradedMinigunDamage, 25);
}

TEST(FormsTuning, AMissingFileIsLoggedAndTheDefaultsHold) {
  sp::LogCapture log(sp::LogLevel::Warning);
  expectSame(loadFormsTuning("/nonexistent/forms.json"), FormsTuning{});
  EXPECT_TRUE(
      log.contains("Forms data: /nonexistent/forms.json: cannot be read; the built-in "
                   "numbers are used"));
}

}  // namespace
