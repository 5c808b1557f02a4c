// The character screen's turntables in the real menu: browsing, unlocks with coins and videos,
// the reward codes each one owns, daily rewards, skins, framing and the locked-item rules.
#include "menu_fixture.h"
#include "menus/currency/shop_script.h"

#include <nlohmann/json.hpp>
#include "menu_fixture.h"
#include "menus/turntables/yelk_item.h"
#include "menus/turntables/yelk_selector_game_manager.h"
#include "platform/core/state_dump.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/material.h"
#include "platform/input/scripted_input.h"
#include "platform/packages/daily_rewards.h"
#include "services/custom_ads_manager.h"
#include "services/reward_codes.h"

namespace {

using menutest::kCarSide;
using menutest::kMain;
using menutest::MenuTest;

class TurntableTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ASSERT_TRUE(click(std::string(kMain) + "PlayButton"));
    frames();  // the turntables start at their first show
  }
  YelkItem& item(YelkSelectorManager& t, int i) { return *t.Items[i]->getComponent<YelkItem>(); }
  void videoCompleted(int code) {
    reward_codes::request(code);
    CustomAdsManager::rewardedVideoCompleted().raise();
  }
};

TEST_F(TurntableTest, AFreshInstallOpensOnlyTheFirstItem) {
  for (bool robot : {false, true}) {
    YelkSelectorManager& t = turntable(robot);
    EXPECT_FALSE(item(t, 0).Locked);
    for (int i = 1; i < static_cast<int>(t.Items.size()); ++i) EXPECT_TRUE(item(t, i).Locked) << i;
    EXPECT_EQ(t.Items.size(), 6u);
  }
  EXPECT_EQ(item(carTable(), 1).objectName, "The Avenger2");
  EXPECT_TRUE(menuDump()["turntables"][0]["started"]);
}

TEST_F(TurntableTest, BrowsingWrapsAndWritesEveryIndex) {
  YelkSelectorManager& t = carTable();
  t.Pressed(false);
  EXPECT_EQ(t.IndexSelected, 5);
  EXPECT_EQ(root().GetCurrentCarIndex(), 5);
  EXPECT_TRUE(t.Items[5]->activeSelf());
  EXPECT_FALSE(t.Items[0]->activeSelf());
  EXPECT_FALSE(t.normalSelectButton->activeSelf());  // locked: no select
  EXPECT_TRUE(t.watchVideoButton->activeSelf());
  t.Pressed(true);
  EXPECT_EQ(t.IndexSelected, 0);
  EXPECT_TRUE(t.normalSelectButton->activeSelf());
  // The arrow keys browse too.
  sp::Input::of(*engine).scripted().tapKey(sp::Key::RightArrow);
  frames();
  EXPECT_EQ(t.IndexSelected, 1);
  EXPECT_EQ(robotTable().IndexSelected, 1);  // both turntables hear the keys
}

TEST_F(TurntableTest, UnlockingWithCoinsNeedsThePrice) {
  YelkSelectorManager& t = carTable();
  t.Pressed(true);
  const int price = item(t, 1).price;
  for (int coins : {price - 1, price}) {
    SCOPED_TRACE(coins);
    root().globalData->coins = coins;
    t.UnlockItem();
    EXPECT_EQ(item(t, 1).Locked, coins < price);
    EXPECT_EQ(root().GetCurrentCoins(), coins < price ? coins : 0);
  }
  EXPECT_EQ(engine->prefs().getInt("The Avenger2", 0), 1);
}

TEST_F(TurntableTest, FifteenVideosUnlockAndEachTurntableCountsItsOwnCode) {
  YelkSelectorManager& cars = carTable();
  YelkSelectorManager& robots = robotTable();
  cars.Pressed(true);
  robots.Pressed(true);
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/VideoButton"));
  EXPECT_EQ(reward_codes::current(), reward_codes::kCarVideoUnlock);
  for (int i = 0; i < 14; ++i) CustomAdsManager::rewardedVideoCompleted().raise();
  EXPECT_EQ(item(cars, 1).videoWatched, 14);
  EXPECT_TRUE(item(cars, 1).Locked);
  auto* label = engine->findObject("CharacterSelectPanel")
                    ->findDescendant("CarSelectCanvas/SelectorMenu/VideoButton/Count");
  EXPECT_EQ(label->getComponent<sp::Text>()->text(), "14/15 Unlock");
  EXPECT_EQ(item(robots, 1).videoWatched, 0);  // a car video is not the robot's
  CustomAdsManager::rewardedVideoCompleted().raise();
  EXPECT_FALSE(item(cars, 1).Locked);
  EXPECT_TRUE(cars.normalSelectButton->activeSelf());
  videoCompleted(reward_codes::kRobotVideoUnlock);
  EXPECT_EQ(item(robots, 1).videoWatched, 1);
  EXPECT_EQ(item(cars, 2).videoWatched, 0);
  // The turntable-item code unlocks the shown item at once.
  videoCompleted(reward_codes::kTurntableItem);
  EXPECT_FALSE(item(robots, 1).Locked);
}

TEST_F(TurntableTest, VideosWatchedThroughTheStandInCountTowardTheShownCar) {
  YelkSelectorManager& cars = carTable();
  cars.Pressed(true);
  const std::string video = std::string(kCarSide) + "SelectorMenu/VideoButton";
  for (int i = 1; i <= 15; ++i) {
    ASSERT_TRUE(click(video)) << i;
    seconds(1.2);
    EXPECT_EQ(item(cars, 1).videoWatched, i);
    EXPECT_EQ(item(cars, 1).Locked, i < 15) << i;
  }
  EXPECT_EQ(engine->prefs().getInt("The Avenger2", 0), 1);
  EXPECT_EQ(engine->stateDump().dump()["ads"]["completions"].size(), 15u);
}

TEST_F(TurntableTest, DailyRewardsByDay) {
  struct Case {
    int day;
    int coins;
    bool robot1, car1, car2;
  };
  const Case cases[] = {
      {1, 100, false, false, false}, {2, 200, false, false, false}, {3, 0, true, false, false},
      {4, 400, false, false, false}, {5, 0, false, true, false},    {6, 750, false, false, false},
      {7, 0, false, false, true},    {0, 0, false, false, false},   {8, 0, false, false, false}};
  auto* script = engine->findObjectOfType<OnClaimDailyRewardScript>();
  ASSERT_NE(script, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    for (auto* t : {&carTable(), &robotTable()})
      for (int i = 1; i < 3; ++i) {
        engine->prefs().deleteKey(item(*t, i).objectName);
        item(*t, i).Locked = true;
      }
    root().globalData->coins = 0;
    sp::DailyRewards::claimed().raise(c.day, c.day == 6 ? 750 : c.day * 100);
    EXPECT_EQ(root().GetCurrentCoins(), c.coins);
    EXPECT_EQ(!item(robotTable(), 1).Locked, c.robot1);
    EXPECT_EQ(!item(carTable(), 1).Locked, c.car1);
    EXPECT_EQ(!item(carTable(), 2).Locked, c.car2);
    EXPECT_EQ(engine->prefs().getInt(item(carTable(), 2).objectName, 0) == 1, c.car2);
  }
  // An index past the items is logged and skipped.
  carTable().UnlockItemAtIndex(40);
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "no item 40 to unlock"));
}

TEST_F(TurntableTest, SkinsCycleThroughTheItemsMaterials) {
  YelkItem& first = item(carTable(), 0);
  ASSERT_EQ(first.Materials.size(), 3u);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/SkinButton"));
    seen.push_back(first.materialSelected);
    EXPECT_EQ(first.ItemMesh()->sharedMaterial(), first.Materials[first.materialSelected]);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(TurntableTest, TheCameraPullsBackForATallerRobot) {
  YelkSelectorManager& robots = robotTable();
  ASSERT_TRUE(robots.cam);
  const sp::Vec3 start = robots.InitialPosCam;
  robots.Pressed(true);
  robots.Pressed(true);  // item 2 stands 0.2 taller than item 0
  seconds(3.0);
  EXPECT_NEAR(robots.cam->transform().position().x, start.x + 1.5f * 0.2f, 0.01f);
  EXPECT_NEAR(robots.cam->transform().position().y, start.y, 1e-4f);
  robots.Pressed(false);
  robots.Pressed(false);
  seconds(3.0);
  EXPECT_NEAR(robots.cam->transform().position().x, start.x, 0.01f);
}

TEST_F(TurntableTest, NextWaitsWhileEitherTurntableShowsALockedItem) {
  robotTable().Pressed(true);
  carTable().nextScreenButtonPressed();
  frames();
  EXPECT_EQ(scene(), "MainMenu");
  // Leaving the screen on the locked robot puts the level's robot back to the last open one.
  EXPECT_EQ(root().GetCurrentRobotIndex(), 1);
  ui().showMainMenuPanel();
  EXPECT_EQ(root().GetCurrentRobotIndex(), 0);
  ASSERT_TRUE(click(std::string(kMain) + "PlayButton"));
  // The turntable opens again on the level's robot, the open one.
  EXPECT_EQ(robotTable().IndexSelected, 0);
  carTable().nextScreenButtonPressed();
  frames();
  EXPECT_EQ(scene(), "Gameplay");
}

TEST_F(TurntableTest, SelectShowsATurningCopyAndChangeGoesBack) {
  YelkSelectorManager& cars = carTable();
  cars.Select();
  auto* copy = cars.GlobalVariables->copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(cars.object().activeSelf());
  EXPECT_TRUE(cars.selectionEndMenu->activeSelf());
  const sp::Quat before = copy->transform().rotation();
  frames(10);
  EXPECT_NE(copy->transform().rotation(), before);
  cars.backToSelection();
  frames();
  EXPECT_EQ(cars.GlobalVariables->copy(), nullptr);
  EXPECT_TRUE(cars.object().activeSelf());
  EXPECT_FALSE(cars.selectionEndMenu->activeSelf());
  // A locked item cannot be selected.
  cars.Pressed(true);
  cars.Select();
  EXPECT_EQ(cars.GlobalVariables->copy(), nullptr);
}

// Skins pair materials and textures by index; a shorter texture list leaves the rest as they
// are and says so.
class ItemMaterialsTest : public sptest::EngineTest {};

TEST_F(ItemMaterialsTest, ChangeMaterialsPairsByIndexAndLeavesMaterialsWithoutATexture) {
  struct Case {
    int materials, textures;
    bool warned;
  };
  for (Case c : {Case{3, 2, true}, Case{2, 3, false}, Case{2, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.materials << " materials, " << c.textures << " textures");
    log->clear();
    YelkItem* item = nullptr;
    loadTestScene(
        [&](sp::Scene& scene) { item = &scene.createObject("Item").addComponent<YelkItem>(); });
    auto old = std::make_shared<sp::Texture>("Old", 1, 1);
    for (int i = 0; i < c.materials; ++i) {
      auto m = std::make_shared<sp::Material>("Skin" + std::to_string(i));
      m->mainTexture = old;
      m->emissionEnabled = i == 0;  // the first one glows
      item->allMaterials.push_back(m);
    }
    item->allMaterials.push_back(nullptr);  // an empty slot is passed over
    for (int i = 0; i < c.textures; ++i)
      item->allMaterialTextures.push_back(
          std::make_shared<sp::Texture>("Tex" + std::to_string(i), 1, 1));

    item->changeMaterials(0);
    for (int i = 0; i < c.materials; ++i) {
      const sp::Material& m = *item->allMaterials[i];
      const sp::TexturePtr want = i < c.textures ? item->allMaterialTextures[i] : old;
      EXPECT_EQ(m.mainTexture, want) << i;
      EXPECT_EQ(m.textures.count("_EmissionMap"), i == 0 && i < c.textures ? 1u : 0u) << i;
    }
    EXPECT_EQ(log->contains(sp::LogLevel::Warning, "textures; the rest are left as they are"),
              c.warned);
  }
}

}  // namespace

// Under each heading the shown item's name, the catalog's for cars and robots, the bonus
// item's own, marked while it is locked; it follows the browsing through the arrows.
TEST_F(TurntableTest, EachSideNamesTheItemItShows) {
  auto name = [&](const char* side) {
    sp::SceneObject* o = sp::UiSystem::of(*engine).findByPath(std::string(side) + "ItemName");
    auto* t = o ? o->getComponent<sp::Text>() : nullptr;
    return t ? t->visibleText() : std::string("(none)");
  };
  frames();
  auto car = root().carFactory->getCarModelByIndex(0);
  auto robot = root().robotFactory->getCarModelByIndex(0);
  ASSERT_TRUE(car && robot);
  EXPECT_EQ(name(kCarSide), car->displayName());
  EXPECT_EQ(name(menutest::kRobotSide), robot->displayName());
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/NextItemButton"));
  frames();
  EXPECT_EQ(name(kCarSide), "The Avenger2  LOCKED");
  ASSERT_TRUE(click(std::string(kCarSide) + "SelectorMenu/NextItemButton"));
  frames();
  auto third = root().carFactory->getCarModelByIndex(2);
  ASSERT_TRUE(third);
  EXPECT_EQ(name(kCarSide), third->displayName() + "  LOCKED");
}
