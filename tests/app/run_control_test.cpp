// How runs end: exit statuses, the dump taken when the quit begins, budgets on real time.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/budget.h"
#include "app/runner.h"
#include "platform/core/state_dump.h"
#include "test_support.h"

namespace {

class RunControl : public sptest::EngineTest {};

// Asks to quit with a status after some frames; owns a dump section that goes with it.
struct Quitter : sp::Component {
  SP_COMPONENT(Quitter)
 public:
  int afterFrames = 3;
  int status = 0;
  int frames = 0;
  int* dumpsTaken = nullptr;  // outlives the scene the run tears down
  void onEnabled() override {
    sp::engine().stateDump().addSection(
        "quitter",
        [this] {
          if (dumpsTaken) ++*dumpsTaken;
          return nlohmann::json{{"frames", frames}};
        },
        this);
  }
  void onUpdate() override {
    if (++frames == afterFrames) sp::engine().app().requestQuit(status);
  }
};

TEST_F(RunControl, AGameQuitEndsWithItsStatusAndDumpsTheLiveScene) {
  engine->stateDump().setDumpAtQuit(true);
  loadTestScene([](sp::Scene& s) {
    auto& q = s.createObject("Q").addComponent<Quitter>();
    q.status = 3;
  });
  app::Options o;
  o.frames = 100;
  EXPECT_EQ(app::runHeadless(*engine, o), 3);
  ASSERT_TRUE(engine->stateDump().quitDump());
  const auto& d = *engine->stateDump().quitDump();
  EXPECT_EQ(d["activeScene"], "Test");
  EXPECT_EQ(d["quitter"]["frames"], 3) << "taken before the scene was torn down";
  EXPECT_EQ(d["frame"], 3);
}

// Building the dump reads files and walks every object: a run nobody asked it of skips it.
TEST_F(RunControl, AQuitBuildsNoDumpUnlessOneWasAskedFor) {
  int dumps = 0;
  loadTestScene(
      [&](sp::Scene& s) { s.createObject("Q").addComponent<Quitter>().dumpsTaken = &dumps; });
  app::Options o;
  o.frames = 100;
  EXPECT_EQ(app::runHeadless(*engine, o), 0);
  EXPECT_TRUE(engine->isShutDown());
  EXPECT_FALSE(engine->stateDump().quitDump());
  EXPECT_EQ(dumps, 0);
}

TEST_F(RunControl, TheFirstQuitRequestsStatusStands) {
  engine->app().requestQuit(3);
  engine->app().requestQuit(0);
  EXPECT_EQ(engine->app().exitStatus(), 3);
  EXPECT_TRUE(engine->app().quitRequested());
}

// A window left open on a failed start (the shipped data did not load): closing it, or a
// budget ending the run, still reports the failure; a quit with a status of its own keeps it.
TEST_F(RunControl, AFailureShownInTheWindowIsTheStatusOfAPlainQuit) {
  struct Case {
    int asked, expected;
  };
  for (const Case c : {Case{0, 1}, Case{3, 3}}) {
    sp::App app(*engine);
    app.setFailureStatus(1);
    app.requestQuit(c.asked);
    EXPECT_EQ(app.exitStatus(), c.expected) << c.asked;
  }
}

TEST_F(RunControl, ABudgetEndsThroughTheQuitPathWithTheSameDump) {
  engine->stateDump().setDumpAtQuit(true);
  loadTestScene(
      [](sp::Scene& s) { s.createObject("Q").addComponent<Quitter>().afterFrames = 1000; });
  app::Options o;
  o.frames = 10;
  EXPECT_EQ(app::runHeadless(*engine, o), 0);
  EXPECT_TRUE(engine->isShutDown());
  ASSERT_TRUE(engine->stateDump().quitDump());
  EXPECT_EQ((*engine->stateDump().quitDump())["quitter"]["frames"], 10);
  EXPECT_EQ((*engine->stateDump().quitDump())["activeScene"], "Test");
}

TEST_F(RunControl, SecondsCountRealTimeSoAStillGameEnds) {
  loadTestScene();
  engine->time().setTimeScale(0.00001f);
  app::Options o;
  o.seconds = 2.0;
  EXPECT_EQ(app::runHeadless(*engine, o), 0);
  EXPECT_EQ(engine->time().frameCount(), 120);
  EXPECT_LT(engine->time().time(), 0.01);
}

TEST_F(RunControl, AGameQuitBeforeTheAwaitedSceneExitsTwo) {
  loadTestScene([](sp::Scene& s) { s.createObject("Q").addComponent<Quitter>(); });
  engine->addToBuildList("Later", [](sp::Scene&) {});
  app::Options o;
  o.untilScene = "Later";
  EXPECT_EQ(app::runHeadless(*engine, o), 2);
}

TEST_F(RunControl, TheDumpNeverAborts) {
  loadTestScene();
  engine->stateDump().addSection("broken",
                                 []() -> nlohmann::json { throw std::runtime_error("no data"); });
  engine->stateDump().addSection("text", [] {
    return nlohmann::json{{"car", std::string("car\xff_0")}};
  });
  auto d = engine->stateDump().dump();
  EXPECT_EQ(d["broken"], (nlohmann::json{{"error", "no data"}}));
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "Dump section broken failed: no data"));
  std::string text = sp::StateDump::text(d);
  EXPECT_NE(text.find("car\xEF\xBF\xBD_0"), std::string::npos) << "U+FFFD in place of 0xFF";
  EXPECT_NO_THROW((void)nlohmann::json::parse(text));
}

}  // namespace
