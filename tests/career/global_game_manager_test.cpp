#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/state_dump.h"
#include "platform/io/nrbf_int32.h"
#include "root_fixture.h"

using namespace roottest;

class Root : public RootTest {};

TEST_F(Root, CreationMakesTheControllerFactoriesAndFlags) {
  buildRoot();
  EXPECT_TRUE(root->gameStateController && root->gameStateController->stateModel);
  EXPECT_TRUE(root->carFactory && root->carFactory->allCarModelControllers.empty());
  EXPECT_TRUE(root->robotFactory && root->levelFactory);
  ASSERT_TRUE(root->analyticsScreenFlowReporting);
  EXPECT_TRUE(root->analyticsScreenFlowReporting->empty());
  EXPECT_TRUE(root->showMainMenuAd);
  EXPECT_TRUE(root->isTutorialLevel);  // first run: no "Tutorial" preference
  EXPECT_EQ(root->selectedLevel, "0-0");
  EXPECT_EQ(root->difficultyLevel, GlobalGameManager::DifficultyLevel::easy);
  EXPECT_EQ(handler->object().name(), "GlobalDataHandler");

  root->tutorialCompleted();
  EXPECT_FALSE(root->isTutorialLevel);
  EXPECT_TRUE(root->getIfTutorialDone());
  engine->shutdown();
  makeEngine();
  buildRoot();
  EXPECT_FALSE(root->isTutorialLevel);
}

TEST_F(Root, ConstructionDefaults) {
  GlobalGameManager g;
  EXPECT_TRUE(g.unlockAllLevelsByDefault);
  EXPECT_FALSE(g.isTutorialLevel);
  EXPECT_FALSE(g.uiOpenGaragePanelAutoMatically);
  EXPECT_EQ(g.maxScore, 0);
  EXPECT_EQ(g.numberOfAi, 0);
  LevelDetails d;
  EXPECT_EQ(d.scoreToCollect, 300);
  EXPECT_EQ(d.selectedModeType, SelectedModeType::CAREER);
  EXPECT_EQ(d.levelLockedPref, "Locked");
  EXPECT_EQ(d.levelCompletePref, "Complete");
}

TEST_F(Root, ScoreTargetsFollowTheLevelNumber) {
  buildRoot(5);
  struct Case {
    int level;
    int target;
  };
  for (const Case& c : {Case{0, 400}, Case{1, 600}, Case{2, 800}, Case{3, 4000}, Case{4, 5000}}) {
    root->SetCurrentLevel(c.level);
    EXPECT_EQ(root->GetCurrentLevelNum(), c.level);
    EXPECT_EQ(details->scoreToCollect, c.target) << c.level;
  }
  root->SetCurrentLevel(-1);
  EXPECT_EQ(root->GetCurrentLevelNum(), -1);
  EXPECT_EQ(details->scoreToCollect, 5000);

  root->SetCurrentLevel(2);
  root->UpdateScoreToCollect();  // += 500 * 2 - 500
  EXPECT_EQ(details->scoreToCollect, 1300);
}

TEST_F(Root, SelectNextLevelStopsAtTheLast) {
  buildRoot(3);
  root->SetCurrentLevel(1);
  root->SelectNextLevel();
  EXPECT_EQ(root->GetCurrentLevelNum(), 2);
  EXPECT_EQ(details->scoreToCollect, 800);
  details->scoreToCollect = 123;
  root->SelectNextLevel();
  EXPECT_EQ(root->GetCurrentLevelNum(), 2);
  EXPECT_EQ(details->scoreToCollect, 123);
}

TEST_F(Root, SelectionAccessorsAndCoins) {
  buildRoot(4);
  root->SetSelectedMode(static_cast<int>(SelectedModeType::MISSION));
  EXPECT_EQ(root->GetCurrentMode(), 2);
  root->SetCurrentCarIndex(3);
  root->SetCurrentRobotIndex(5);
  EXPECT_EQ(root->GetCurrentCarIndex(), 3);
  EXPECT_EQ(root->GetCurrentRobotIndex(), 5);
  EXPECT_EQ(root->TotalLevels(), 4);
  EXPECT_EQ(root->GetLevelInfo(3)->levelID, 3);
  EXPECT_EQ(root->GetLevelInfo(4), nullptr);
  root->AddToCoins(200);
  root->AddToCoins(-300);  // no bound below
  root->AddToGems(7);
  EXPECT_EQ(root->GetCurrentCoins(), -100);
  EXPECT_EQ(root->GetTotalGems(), 7);
  root->AddToGems(std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(root->GetTotalGems(), std::numeric_limits<std::int32_t>::max());
  root->ClearData();
  EXPECT_EQ(root->GetCurrentCoins(), 0);
  EXPECT_EQ(root->GetTotalGems(), 0);
  EXPECT_FALSE(details->levels[0].locked);
  EXPECT_TRUE(details->levels[1].locked);
  EXPECT_FALSE(sp::files::exists(GlobalGameDataAsset::filePath()));  // memory only
}

TEST_F(Root, StartUnlocksEverythingByDefaultWithoutReadingProgress) {
  engine->prefs().setInt("Complete2", 1);
  buildRoot(4, /*unlockAll=*/true);
  engine->frame();  // start hooks
  for (const auto& l : details->levels) {
    EXPECT_FALSE(l.locked);
    EXPECT_FALSE(l.complete);  // not read
  }
}

TEST_F(Root, StartReadsStoredProgressAndTheCoinsFile) {
  engine->prefs().setInt("Locked1", 1);
  engine->prefs().setInt("Complete0", 1);
  std::vector<std::uint8_t> file;
  sp::nrbf::appendInt32Stream(file, 1234);
  sp::nrbf::appendInt32Stream(file, 56);
  ASSERT_TRUE(sp::files::writeAtomic(dir->file("GlobalDataFile.file"), file));
  buildRoot(4, /*unlockAll=*/false);
  engine->frame();
  EXPECT_FALSE(details->levels[1].locked);
  EXPECT_TRUE(details->levels[2].locked);
  EXPECT_TRUE(details->levels[0].complete);
  EXPECT_EQ(root->GetCurrentCoins(), 1234);
  EXPECT_EQ(root->GetTotalGems(), 56);
}

TEST_F(Root, PauseSavesBothResumeNothingQuitSaves) {
  buildRoot(3, false);
  engine->frame();
  std::string coinsFile = GlobalGameDataAsset::filePath();
  root->AddToCoins(77);
  details->levels[1].locked = false;
  details->levels[2].complete = true;
  engine->app().setPaused(true);
  ASSERT_TRUE(sp::files::exists(coinsFile));
  EXPECT_EQ(sp::files::readBytes(coinsFile)->size(), 108u);
  // The preference file on disk holds the level flags.
  sp::Prefs onDisk;
  onDisk.load(engine->prefs().path());
  EXPECT_EQ(onDisk.getInt("Locked1", -1), 1);
  EXPECT_EQ(onDisk.getInt("Locked2", -1), 0);
  EXPECT_EQ(onDisk.getInt("Complete2", -1), 1);
  EXPECT_FALSE(onDisk.hasKey("Locked0"));

  sp::files::removeFile(coinsFile);
  engine->app().setPaused(false);
  EXPECT_FALSE(sp::files::exists(coinsFile));

  root->AddToGems(9);
  engine->shutdown();
  ASSERT_TRUE(sp::files::exists(coinsFile));
  auto bytes = *sp::files::readBytes(coinsFile);
  std::size_t offset = 0;
  EXPECT_EQ(sp::nrbf::readInt32Stream(bytes, offset), 77);
  EXPECT_EQ(sp::nrbf::readInt32Stream(bytes, offset), 9);
}

TEST_F(Root, ASecondRootDestroysItselfAndTheFirstKeepsReporting) {
  buildRoot();
  auto& extra = engine->createObject("Another");
  extra.addComponent<GlobalGameManager>();
  engine->frame();
  EXPECT_EQ(GlobalGameManager::Instance(), root);
  EXPECT_EQ(engine->findObject("Another"), nullptr);
  EXPECT_TRUE(engine->stateDump().dump().contains("coinsAndGems"));
}

TEST_F(Root, WithoutTheAssetsTheAccessorsFailWithAClearReference) {
  loadTestScene([](sp::Scene& s) { s.createObject("Root").addComponent<GlobalGameManager>(); });
  engine->frame();
  EXPECT_TRUE(log->contains("levelDetails"));  // the start hook stopped, logged
  auto* r = GlobalGameManager::Instance();
  ASSERT_NE(r, nullptr);
  EXPECT_THROW(r->GetCurrentCoins(), sp::MissingReference);
  EXPECT_THROW(r->SetCurrentLevel(1), sp::MissingReference);
  EXPECT_NO_THROW(engine->stateDump().dump());
}

TEST_F(Root, TheRootAndItsStateSurviveSceneLoads) {
  buildRoot();
  loadState(makeState(321));
  root->SetCurrentLevel(2);
  engine->addToBuildList("Next", [](sp::Scene& s) { s.createObject("Plain"); });
  engine->loadSceneNow("Next");
  engine->frame();
  ASSERT_EQ(GlobalGameManager::Instance(), root);
  EXPECT_EQ(root->GetCurrentLevelNum(), 2);
  EXPECT_EQ(root->gameStateController->getCurrentCoins(), 321);
  EXPECT_EQ(GlobalDataHandler::Instance(), handler);
}
