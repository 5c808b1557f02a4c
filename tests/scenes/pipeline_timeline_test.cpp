#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "career/game_state_model.h"
#include "launch_fixture.h"
#include "loopback_server.h"
#include "platform/io/files.h"

namespace {

using sptest::LaunchCounts;

class PipelineTest : public sptest::LaunchTest {};

// Frame by frame through a first and a later run: when the splash comes, when the state and
// the catalog are in, when the bar values change and when the menu arrives.
TEST_F(PipelineTest, FirstAndLaterRunFollowTheDocumentedTimeLine) {
  for (bool firstRun : {true, false}) {
    SCOPED_TRACE(firstRun ? "first run" : "later run");
    launch();
    EXPECT_EQ(sp::files::exists(persistentFile("GameStateData.plist")), !firstRun);
    int splashActive = -1, stateParsed = -1, ready = -1, barFull = -1, delegateRan = -1;
    int delegateCalls = 0;
    handler()->myDelegate = [&] {
      ++delegateCalls;
      delegateRan = static_cast<int>(engine->time().frameCount());
    };
    while (scene() != "MainMenu" && engine->time().frameCount() < 1000) {
      engine->frame();
      int f = static_cast<int>(engine->time().frameCount());
      GlobalDataHandler* h = handler();
      if (splashActive < 0 && scene() == "Splash") splashActive = f;
      if (stateParsed < 0 && h->loadingBarValue == 0.75f) stateParsed = f;
      if (ready < 0 && h->isReady) {
        ready = f;
        EXPECT_EQ(h->loadingBarValue, 0.75f);
      }
      if (barFull < 0 && h->loadingBarValue == 1.f) barFull = f;
    }
    EXPECT_EQ(splashActive, LaunchCounts::kConsentFrame);
    // The copy (first run) and the state parse come before the catalog's three frames.
    EXPECT_EQ(stateParsed, LaunchCounts::kSplashStart + (firstRun ? 2 : 1));
    EXPECT_EQ(ready, LaunchCounts::readyFrame(firstRun));
    EXPECT_EQ(barFull, LaunchCounts::runEndFrame(firstRun));
    EXPECT_EQ(delegateCalls, 1);
    EXPECT_EQ(delegateRan, barFull);
    EXPECT_EQ(engine->time().frameCount(), LaunchCounts::menuActiveFrame(firstRun));
    EXPECT_EQ(handler()->gameStateOutcome(), "loaded");
    EXPECT_GT(GlobalGameManager::root().carFactory->allCarModelControllers.size(), 0u);
    engine->shutdown();
  }
  // The first run's copy is the shipped file, byte for byte.
  EXPECT_EQ(*sp::files::readText(persistentFile("GameStateData.plist")), shippedGameState());
}

TEST_F(PipelineTest, ALaterRunReadsThePersistentCopyAndIgnoresTheShippedOne) {
  std::string mine = shippedGameState();
  auto at = mine.find("<integer>2000</integer>");
  ASSERT_NE(at, std::string::npos);
  mine.replace(at, 23, "<integer>777</integer>");
  ASSERT_TRUE(sp::files::writeAtomic(persistentFile("GameStateData.plist"), mine));
  launch();
  ASSERT_GT(runToMenu(), 0);
  auto& t = *GlobalGameManager::root().gameStateController->stateModel->gameStateTable;
  EXPECT_EQ(t.find("money")->asInteger(), 777);
  EXPECT_EQ(*sp::files::readText(persistentFile("GameStateData.plist")), mine);
  EXPECT_FALSE(log->contains("Game state copied"));
}

TEST_F(PipelineTest, TheLoadingRunIsOneRunWhoeverAsks) {
  launch();
  ASSERT_GT(runToMenu(), 0);
  GlobalDataHandler* h = handler();
  ASSERT_TRUE(h->loadingEnded());
  auto cars = GlobalGameManager::root().carFactory->allCarModelControllers.size();
  // A later caller gets the same (finished) wait: it ends at once, nothing loads again.
  struct Caller : sp::Component {
    SP_COMPONENT(Caller)
   public:
    bool done = false;
    sp::Routine run() {
      co_await GlobalDataHandler::Instance()->initGlobalDataHandler();
      done = true;
    }
  };
  auto& c = engine->createObject("Caller").addComponent<Caller>();
  c.startRoutine(c.run());
  EXPECT_TRUE(c.done);
  engine->runFrames(3);
  EXPECT_EQ(GlobalGameManager::root().carFactory->allCarModelControllers.size(), cars);
  EXPECT_EQ(log->count("Loading stopped"), 0);
}

// The shipped files inside an address (an app package read over the network): the copy and
// the catalog come through the web-request loader, and a failed download writes nothing.
TEST_F(PipelineTest, ShippedFilesBehindAnAddressAreDownloaded) {
  sptest::LoopbackServer http;
  std::string state = shippedGameState();
  auto catalog = sp::files::readText(sp::files::join(sptest::sourceDataDir(), "StaticData.plist"));
  http.serve("/data/GameStateData.plist", sptest::HttpReply(200, state, "text/xml"));
  http.serve("/data/StaticData.plist", sptest::HttpReply(200, *catalog, "text/xml"));
  sp::EngineConfig config;
  config.dataDir = http.url("/data");
  config.loadSettingsFile = false;
  launch(config);
  ASSERT_GT(runToMenuWithDownloads(), 0);
  EXPECT_EQ(*sp::files::readText(persistentFile("GameStateData.plist")), state);
  EXPECT_EQ(http.hits("/data/GameStateData.plist"), 1);
  EXPECT_EQ(http.hits("/data/StaticData.plist"), 1);
  EXPECT_GT(GlobalGameManager::root().levelFactory->allLevelModelControllers.size(), 0u);
  EXPECT_EQ(handler()->gameStateOutcome(), "loaded");
  engine->shutdown();

  sptest::TempDir other;
  sptest::LoopbackServer empty;  // answers 404 to everything
  config.dataDir = empty.url("/data");
  config.persistentDir = other.path();
  launch(config);
  // Without the shipped data the menu is never entered: the splash names the file, and a
  // headless run ends.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!engine->isShutDown() && std::chrono::steady_clock::now() < until) {
    engine->frame();
    std::this_thread::yield();
  }
  EXPECT_TRUE(engine->isShutDown());
  EXPECT_NE(scene(), "MainMenu");
  EXPECT_FALSE(sp::files::exists(other.file("GameStateData.plist")));
  EXPECT_TRUE(log->contains("The first copy of the game state was not made"));
  EXPECT_TRUE(log->contains("Loading stopped: GameStateData.plist"));
  EXPECT_TRUE(log->contains("The game cannot start: GameStateData.plist"));
}

}  // namespace
