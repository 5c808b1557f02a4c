// The career level screen, the menu-only manager and the decorations, each in a small scene.
#include "currency_fixture.h"
#include "menus/levels/level_selection.h"
#include "menus/main/main_menu_manager.h"
#include "menus/messaging/pulsator.h"
#include "menus/messaging/ui_decorations.h"
#include "platform/input/scripted_input.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace {

class LevelScreenTest : public roottest::RootTest {
 protected:
  // `open` levels unlocked (from the first), `complete` of them completed.
  LevelSelectionScript& build(int levels, int open, int pictures = 10, int complete = 0) {
    buildRoot(levels, false);
    engine->frame();  // the root's start reads the stored progress; ours comes after
    for (int i = 0; i < levels; ++i) {
      details->levels[i].locked = i >= open;
      details->levels[i].complete = i < complete;
    }
    sp::SceneObject& screen = engine->createObject("LevelScreen");
    screen.addComponent<sp::Canvas>();
    sp::SceneObject& container = screen.createChild("Levels");
    auto& script = screen.addComponent<LevelSelectionScript>();
    script.levelsContainer = &container;
    script.levelItemPrefab = sp::makeTemplate("LevelButton", [](sp::SceneObject& o) {
      auto& b = o.addComponent<LevelUIButton>();
      b.lvlButton = &o.addComponent<sp::Button>();
      o.addComponent<sp::UiRect>(100.f, 80.f);
      o.addComponent<sp::Image>();
      b.lvlSpriteImage = &o.createChild("Picture").addComponent<sp::Image>();
      b.lvlNumberText = &o.createChild("Number").addComponent<sp::Text>();
      b.lvlLockedObject = &o.createChild("Locked");
      b.levelStars = &o.createChild("Stars");
      b.lvlSelectedObject = &o.createChild("Selected");
      b.lvlSelectedObject->setActive(false);
    });
    for (int i = 0; i < pictures; ++i)
      script.levelSprites.push_back(sp::Sprite::create(
          sp::Texture::solid("Picture" + std::to_string(i), 2, 2, 10 * i, 0, 0, 255)));
    engine->frame();
    return script;
  }
  static bool selected(const LevelSelectionScript& s, int i) {
    return s.instantiatedLevelsList[i]->lvlSelectedObject->activeSelf();
  }
};

TEST_F(LevelScreenTest, PreselectsTheLastOpenLevel) {
  struct Case {
    int open;
    int want;
  };
  for (const Case& c : {Case{1, 0}, Case{4, 3}, Case{10, 9}}) {
    SCOPED_TRACE(c.open);
    LevelSelectionScript& s = build(10, c.open);
    EXPECT_EQ(s.selectedLevelNumber, c.want);
    EXPECT_EQ(root->GetCurrentLevelNum(), c.want);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(selected(s, i), i == c.want) << i;
    TearDown();
    SetUp();
  }
}

TEST_F(LevelScreenTest, TwentyFiveLevelsTakeTheTenPicturesInTurn) {
  LevelSelectionScript& s = build(25, 25, 10, 2);
  ASSERT_EQ(s.instantiatedLevelsList.size(), 25u);
  for (int i = 0; i < 25; ++i)
    EXPECT_EQ(s.instantiatedLevelsList[i]->lvlSpriteImage->sprite, s.levelSprites[i % 10]) << i;
  EXPECT_EQ(s.instantiatedLevelsList[10]->lvlNumberText->text(), "LEVEL 11");
  EXPECT_TRUE(s.instantiatedLevelsList[1]->levelStars->activeSelf());
  EXPECT_FALSE(s.instantiatedLevelsList[2]->levelStars->activeSelf());
  EXPECT_EQ(s.instantiatedLevelsList[24]->object().parent()->name(), "Levels");
}

TEST_F(LevelScreenTest, LockedLevelsCannotBeClickedAndAClickedOneStarts) {
  LevelSelectionScript& s = build(5, 2);
  EXPECT_FALSE(s.instantiatedLevelsList[2]->lvlButton->isInteractable());
  EXPECT_TRUE(s.instantiatedLevelsList[2]->lvlLockedObject->activeSelf());
  EXPECT_FALSE(sp::UiSystem::of(*engine).clickObject(s.instantiatedLevelsList[2]->object()));
  s.LevelButtonClicked(s.instantiatedLevelsList[0].get(), 0, false);
  EXPECT_FALSE(selected(s, 1));
  EXPECT_TRUE(selected(s, 0));
  EXPECT_EQ(s.previousLevelNumber, 1);
  EXPECT_EQ(root->GetCurrentLevelNum(), 0);
}

TEST_F(LevelScreenTest, NoPicturesAndNoOpenLevelAreLoggedAndSkipped) {
  LevelSelectionScript& s = build(3, 0, 0);
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "no level pictures"));
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "no unlocked level to preselect"));
  EXPECT_EQ(s.instantiatedLevelsList.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(selected(s, i));
}

class MenuManagerTest : public sptest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->addToBuildList("Gameplay", [](sp::Scene& s) { s.createObject("Level"); });
    loadTestScene([this](sp::Scene& s) {
      auto& m = s.createObject("MainMenuManager").addComponent<MainMenuManager>();
      m.exitPanel = &s.createObject("ExitPanel");
      m.loadingPanel = &s.createObject("LoadingPanel");
      m.exitPanel->setActive(false);
      m.loadingPanel->setActive(false);
      manager = &m;
    });
    engine->frame();
  }
  MainMenuManager* manager = nullptr;
};

TEST_F(MenuManagerTest, EscapeOpensTheDialogAndOnlyStayClosesIt) {
  auto escape = [&] {
    sp::Input::of(*engine).scripted().tapKey(sp::Key::Escape);
    engine->frame();
  };
  escape();
  EXPECT_TRUE(manager->exitPanel->activeSelf());
  escape();  // open already: stays open
  EXPECT_TRUE(manager->exitPanel->activeSelf());
  manager->Stay();
  EXPECT_FALSE(manager->exitPanel->activeSelf());
  manager->OnExit();
  EXPECT_TRUE(manager->exitPanel->activeSelf());
  manager->Leave();
  EXPECT_TRUE(engine->app().quitRequested());
}

TEST_F(MenuManagerTest, PlayShowsTheLoadingPanelAndLoadsTheLevel) {
  manager->OnPlay();
  EXPECT_TRUE(manager->loadingPanel->activeSelf());
  engine->frame();
  EXPECT_EQ(engine->activeScene()->name(), "Gameplay");
}

class DecorationsTest : public sptest::EngineTest {};

TEST_F(DecorationsTest, AFillRunsFromEmptyToFullAndAgain) {
  sp::Image* image = nullptr;
  loadTestScene([&](sp::Scene& s) {
    auto& o = s.createObject("Play");
    image = &o.addComponent<sp::Image>();
    o.addComponent<ButtonFillTweener>();
  });
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.f);
  engine->runGameSeconds(1.25);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);  // in-out sine: half way at half time
  engine->runGameSeconds(1.3);
  EXPECT_LT(image->fillAmount(), 0.1f);  // started again from 0
}

TEST_F(DecorationsTest, APulseGoesTo1Point2AndBackAndStopsWhereItStands) {
  Pulsator* p = nullptr;
  loadTestScene([&](sp::Scene& s) { p = &s.createObject("Daily").addComponent<Pulsator>(); });
  engine->runGameSeconds(1.0);
  EXPECT_NEAR(p->transform().localScale().x, 1.2f, 0.01f);
  engine->runGameSeconds(1.0);
  EXPECT_NEAR(p->transform().localScale().x, 1.f, 0.01f);
  engine->runGameSeconds(0.5);
  p->stopPulsing();
  const float at = p->transform().localScale().x;
  engine->runGameSeconds(0.5);
  EXPECT_FLOAT_EQ(p->transform().localScale().x, at);
  p->pulseScale(1.5f, 0.5f);
  engine->runGameSeconds(0.5);
  EXPECT_NEAR(p->transform().localScale().x, 1.5f, 0.02f);
}

TEST_F(DecorationsTest, AListScrollsItselfAwayFromTheMiddle) {
  sp::ScrollView* view = nullptr;
  loadTestScene([&](sp::Scene& s) {
    auto& o = s.createObject("List");
    o.addComponent<sp::Canvas>();
    o.addComponent<sp::UiRect>(200.f, 200.f);
    view = &o.addComponent<sp::ScrollView>();
    view->content = &o.createChild("Content").addComponent<sp::UiRect>(200.f, 800.f);
    o.addComponent<AutoScroller>().scrollRect = view;
  });
  engine->frame();
  view->setVerticalNormalizedPosition(0.5f);  // at the middle: stays
  engine->runGameSeconds(2.0);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.5f);
  view->setVerticalNormalizedPosition(0.4f);  // below the middle: toward the top
  engine->runGameSeconds(5.0);
  EXPECT_GT(view->verticalNormalizedPosition(), 0.4f);
  view->setVerticalNormalizedPosition(0.6f);  // above: toward the bottom
  engine->runGameSeconds(5.0);
  EXPECT_LT(view->verticalNormalizedPosition(), 0.6f);
}

}  // namespace
