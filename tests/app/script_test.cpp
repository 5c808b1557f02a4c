// Scenario scripts: parsing, expectations, and the runner on a small scene.
#include <gtest/gtest.h>

#include "app/automation/automation.h"
#include "app/automation/script.h"
#include "app/automation/script_runner.h"
#include "app/budget.h"
#include "platform/core/state_dump.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/ui/ui.h"
#include "test_support.h"

namespace {

using app::automation::Automation;
using app::automation::Script;
using nlohmann::json;

TEST(ScriptParse, MalformedScriptsAreRefusedNamingWhy) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"{\"steps\": [", "not JSON"},
      {"[]", "a script is a JSON object"},
      {"{}", "needs \"steps\""},
      {"{\"steps\": [], \"setings\": {}}", "unknown key \"setings\""},
      {"{\"settings\": 3, \"steps\": []}", "\"settings\" takes an object"},
      {"{\"frameDt\": 0, \"steps\": []}", "\"frameDt\" takes seconds in (0, 1]"},
      {"{\"frameDt\": 2, \"steps\": []}", "\"frameDt\" takes seconds in (0, 1]"},
      {"{\"frameDt\": \"0.1\", \"steps\": []}", "\"frameDt\" takes seconds in (0, 1]"},
      {"{\"steps\": [{\"clack\": \"A/B\"}]}", "step 1: unknown step kind \"clack\""},
      {"{\"steps\": [{\"click\": \"A\", \"key\": \"Escape\"}]}", "more than one action"},
      {"{\"steps\": [{\"at\": 1, \"after\": 2}]}", "both \"at\" and \"after\""},
      {"{\"steps\": [{\"at\": -1}]}", "step 1 at: takes seconds"},
      {"{\"steps\": [{\"click\": 3}]}", "step 1 click: takes a text"},
      {"{\"steps\": [{\"until\": [{\"at\": \"/frame\", \"min\": 3}]}]}", "needs \"within\""},
      {"{\"steps\": [{\"within\": 3}]}", "\"within\" belongs to \"until\""},
      {"{\"steps\": [{\"expect\": [{\"at\": \"frame\", \"min\": 3}]}]}", "is not a JSON pointer"},
      {"{\"steps\": [{\"expect\": [{\"at\": \"/frame\", \"above\": 3}]}]}", "unknown check"},
      {"{\"steps\": [{\"expect\": [{\"at\": \"/frame\"}]}]}", "exactly one of"},
      {"{\"steps\": [{\"expect\": [{\"at\": \"/frame\", \"min\": \"3\"}]}]}", "take a number"},
      {"{\"steps\": [{\"expect\": [{\"at\": \"/frame\", \"exists\": 1}]}]}", "true or false"},
      {"{\"steps\": [{\"for\": 2}]}", "\"for\" belongs to \"axis\""},
      {"{\"steps\": [{\"axis\": {\"Horizontal\": \"left\"}}]}", "takes a number"},
      {"{\"steps\": [{\"pause\": 1}]}", "takes true or false"},
      {"{\"steps\": [{\"repeat\": 0, \"steps\": []}]}", "whole number from 1"},
      {"{\"steps\": [{\"repeat\": 2}]}", "needs \"steps\""},
      {"{\"steps\": [{\"repeat\": 2, \"at\": 1, \"steps\": []}]}", "a repeat takes no \"at\""},
      {"{\"steps\": [{\"repeat\": 1000000, \"steps\": [{}]}]}", "repeats more than"},
      {"{\"steps\": [{}, {\"repeat\": 2, \"steps\": [{\"kick\": 1}]}]}",
       "step 2.1 (repeat 1 of 2): unknown step kind"},
      // Limits: an empty repeat of 10^12 used to spin for ever, a count near 2^63 overflowed
      // the product, deep nesting overflowed the stack, a tiny frame time never advanced the
      // clock, and an index past 64 bits threw on the lookup.
      {"{\"steps\": [{\"repeat\": 1000000000000, \"steps\": []}]}",
       "a repeat needs at least one step"},
      {"{\"steps\": [{\"repeat\": 9223372036854775807, \"steps\": [{}, {}]}]}",
       "repeats more than 100000 steps"},
      {"{\"steps\": [{\"repeat\": 18446744073709551615, \"steps\": [{}]}]}", "whole number from 1"},
      {"{\"steps\": [{\"repeat\": 400, \"steps\": [{\"repeat\": 400, \"steps\": [{}]}]}]}",
       "repeats more than 100000 steps"},
      {"{\"frameDt\": 1e-300, \"steps\": []}", "\"frameDt\" takes seconds in (0, 1]"},
      {"{\"steps\": [{\"expect\": [{\"at\": \"/a/99999999999999999999\", \"exists\": true}]}]}",
       "has an index past 4294967296"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(app::automation::parseScript(c.text, "/base", s, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
  // Built rather than written out: 17 repeats in one another, 50,000 levels of JSON, and
  // 100,001 steps in one list.
  std::string nested = "{}";
  for (int i = 0; i < 17; ++i) nested = "{\"repeat\": 1, \"steps\": [" + nested + "]}";
  std::string list = "{}";
  for (int i = 0; i < 100000; ++i) list += ", {}";
  const std::pair<std::string, const char*> built[] = {
      {"{\"steps\": [" + nested + "]}", "repeats nested deeper than 16"},
      {"{\"steps\": " + std::string(50000, '[') + std::string(50000, ']') + "}",
       "nested deeper than 256 levels"},
      {"{\"steps\": [" + list + "]}", "makes more than 100000 steps"},
  };
  for (const auto& [text, why] : built) {
    Script s;
    std::string error;
    EXPECT_FALSE(app::automation::parseScript(text, "/base", s, error)) << why;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

// An unrolled step keeps the numbers of its place in the script and adds its round. Step 2 repeats
// two inner steps twice, which gives four entries after step 1, one whole round before the next.
TEST(ScriptParse, RepeatsUnrollAndThePersistentFolderIsRelativeToTheScript) {
  Script s;
  std::string error;
  ASSERT_TRUE(app::automation::parseScript(
      R"({"persistent": "saves", "settings": {"a.b": 2}, "frameDt": 0.1,
          "steps": [{"at": 1}, {"repeat": 2, "steps": [{"click": "X"}, {"key": "Space"}]}]})",
      "/base", s, error))
      << error;
  EXPECT_EQ(s.persistent, "/base/saves");
  EXPECT_EQ(s.settings["a.b"], 2);
  EXPECT_FLOAT_EQ(s.frameDt.value_or(0.f), 0.1f);
  std::vector<std::string> labels;
  for (const auto& st : s.steps) labels.push_back(st.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "2.1 (repeat 1 of 2)", "2.2 (repeat 1 of 2)",
                                              "2.1 (repeat 2 of 2)", "2.2 (repeat 2 of 2)"}));
}

TEST(ScriptExpect, EachCheckPassesAndFailsNamingTheFoundValue) {
  json dump = {{"frame", 12},
               {"name", "MainMenu"},
               {"list", {"a", "b"}},
               {"obj", {{"k", 1}}},
               {"money", "2000"}};
  struct Case {
    const char* expectation;
    const char* failure;  // empty: passes
  };
  // min is inclusive, since 12 passes against 12, and 12 equals 12.0 because numbers compare by
  // value, while the text "2000" does not equal the number. A max against text fails instead of
  // passing. contains takes a substring, an array element or an object key, and a path with a
  // missing parent reads as nothing found.
  const Case cases[] = {
      {R"({"at": "/frame", "equals": 12})", ""},
      {R"({"at": "/frame", "equals": 12.0})", ""},
      {R"({"at": "/frame", "equals": 13})", "expected /frame equals 13, found 12"},
      {R"({"at": "/money", "equals": 2000})", "expected /money equals 2000, found \"2000\""},
      {R"({"at": "/frame", "min": 12})", ""},
      {R"({"at": "/frame", "min": 13})", "found 12"},
      {R"({"at": "/frame", "max": 11})", "found 12"},
      {R"({"at": "/name", "max": 11})", "found \"MainMenu\""},
      {R"({"at": "/name", "contains": "Menu"})", ""},
      {R"({"at": "/list", "contains": "b"})", ""},
      {R"({"at": "/list", "contains": "c"})", "found [\"a\",\"b\"]"},
      {R"({"at": "/obj", "contains": "k"})", ""},
      {R"({"at": "/obj/k", "exists": true})", ""},
      {R"({"at": "/obj/z", "exists": true})", "found nothing"},
      {R"({"at": "/obj/z", "absent": true})", ""},
      {R"({"at": "/list/1", "absent": true})", "found \"b\""},
      {R"({"at": "/nothing/deeper", "equals": 1})", "found nothing"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    std::string text = std::string(R"({"steps": [{"expect": [)") + c.expectation + "]}]}";
    ASSERT_TRUE(app::automation::parseScript(text, ".", s, error)) << error;
    std::string why = app::automation::check(s.steps[0].expect[0], dump);
    // A passing row needs its own comparison: a search for an empty text succeeds in whatever
    // message check returns, so find would accept a failure.
    if (*c.failure)
      EXPECT_NE(why.find(c.failure), std::string::npos) << c.expectation << " gave: " << why;
    else
      EXPECT_EQ(why, "") << c.expectation;
  }
}

class ScriptRun : public sptest::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    clicks = 0;
    engine->addToBuildList("Test", [](sp::Scene&) {});
    automation = &Automation::of(*engine);
    engine->loadSceneNow(0);
    canvas = &engine->createObject("Menu");
    canvas->addComponent<sp::Canvas>();
    engine->stateDump().addSection("clicks", [this] { return json{{"count", clicks}}; });
  }
  sp::Button& button(const std::string& name, float x = 200.f) {
    sp::SceneObject& o = canvas->createChild(name);
    o.addComponent<sp::UiRect>(100.f, 50.f).setCanvasPosition({x, 200.f});
    o.addComponent<sp::Image>();
    auto& b = o.addComponent<sp::Button>();
    b.addListener([this] { ++clicks; });
    return b;
  }
  // Runs the script until the run ends (or the frame budget); the exit status.
  int run(const std::string& text, long frames = 600) {
    Script s;
    std::string error;
    EXPECT_TRUE(app::automation::parseScript(text, ".", s, error)) << error;
    app::automation::ScriptRunner::start(*automation, std::move(s));
    app::Options o;
    o.frames = frames;
    app::Budget budget(o);
    while (!engine->isShutDown() && !budget.afterFrame(*engine)) engine->frame();
    return budget.finish(*engine);
  }
  Automation* automation = nullptr;
  sp::SceneObject* canvas = nullptr;
  int clicks = 0;
};

TEST_F(ScriptRun, APassingScriptQuitsWithZero) {
  button("Ok");
  std::string dumpFile = dir->file("step.json");
  EXPECT_EQ(run(R"({"steps": [
      {"at": 0.5, "click": "Menu/Ok"},
      {"dump": ")" +
                dumpFile + R"("},
      {"expect": [{"at": "/clicks/count", "equals": 1}]},
      {"repeat": 2, "steps": [{"after": 0.1, "click": "Menu/Ok"}]},
      {"until": [{"at": "/clicks/count", "min": 3}], "within": 1},
      {"axis": {"Horizontal": 1}, "for": 0.5},
      {"after": 0.25, "expect": [{"at": "/clicks/count", "equals": 3}]}]})"),
            0);
  EXPECT_EQ(clicks, 3);
  // Steps are counted after unrolling: seven entries, one of them a repeat that plays its single
  // step twice, make 8.
  EXPECT_TRUE(log->contains("script: all 8 steps passed"));
  auto text = sp::files::readText(dumpFile);
  ASSERT_TRUE(text) << "the dump step wrote the live dump";
  // The dump step ran after the first click, so its file holds 1 although the counter has reached
  // 3 by now. A dump written at the end would show 3.
  EXPECT_EQ(json::parse(*text)["clicks"]["count"], 1);
  EXPECT_TRUE(log->contains("automation: click Menu/Ok"));
}

TEST_F(ScriptRun, FailingStepsExitThreeNamingTheStepAndWhatWasFound) {
  struct Case {
    const char* name;
    std::function<void(ScriptRun&)> build;
    const char* script;
    const char* line;
  };
  const Case cases[] = {
      {"expectation", [](ScriptRun& t) { t.button("Ok"); },
       R"({"steps": [{"click": "Menu/Ok"}, {"expect": [{"at": "/clicks/count", "equals": 2}]}]})",
       "script: step 2 failed: expected /clicks/count equals 2, found 1"},
      {"unknown path", [](ScriptRun&) {}, R"({"steps": [{"click": "Menu/Ok"}]})",
       "script: step 1 failed: nothing at Menu/Ok"},
      {"ambiguous path",
       [](ScriptRun& t) {
         t.button("Ok");
         t.button("Ok", 500.f);
       },
       R"({"steps": [{}, {"click": "Menu/Ok"}]})",
       "script: step 2 failed: several live matches (2) at Menu/Ok"},
      {"hidden", [](ScriptRun& t) { t.button("Ok").object().setActive(false); },
       R"({"steps": [{"click": "Menu/Ok"}]})", "script: step 1 failed: hidden: Menu/Ok"},
      {"not interactable", [](ScriptRun& t) { t.button("Ok").interactable = false; },
       R"({"steps": [{"click": "Menu/Ok"}]})", "script: step 1 failed: not interactable: Menu/Ok"},
      {"until times out", [](ScriptRun&) {},
       R"({"steps": [{"until": [{"at": "/clicks/count", "min": 1}], "within": 2}]})",
       "script: step 1 failed: until timed out after 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already called SetUp once and calls TearDown after the test, so tearing
    // down first keeps the pairs matched and gives each row a newly built scene and a zero
    // counter.
    TearDown();
    SetUp();
    c.build(*this);
    EXPECT_EQ(run(c.script), 3);
    EXPECT_TRUE(log->contains(sp::LogLevel::Error, c.line));
    EXPECT_TRUE(engine->isShutDown()) << "through the quit path";
  }
}

TEST_F(ScriptRun, AnUntilTimesOutAfterItsWithinAndNotBefore) {
  button("Ok");
  // The click comes at 1.9 s, inside the 2 s the wait allows.
  automation->schedule({1.9}, "click", [](Automation& a) {
    return sp::UiSystem::of(a.engine()).clickPath("Menu/Ok") ? "" : "no";
  });
  // A wait that gave up early would miss the click at 1.9 s, leave the count at 0 and end with 3.
  EXPECT_EQ(run(R"({"steps": [{"until": [{"at": "/clicks/count", "min": 1}], "within": 2}]})"), 0);
}

TEST_F(ScriptRun, ABudgetThatEndsWithStepsLeftExitsTwo) {
  // 60 frames are 1 s, far short of the 30 s the second step waits for. The empty first step is
  // done by then, so the message names step 2. No step has failed, hence 2 and not 3.
  EXPECT_EQ(run(R"({"steps": [{}, {"at": 30}]})", 60), 2);
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "the budget ended before script step 2"));
}

}  // namespace
