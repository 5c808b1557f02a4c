// The first scene's permanent canvas in the real start: it survives the loads, its bar shows
// in the menu, and the loading screen goes when the next scene is active.
#include "../scenes/launch_fixture.h"
#include "menus/main/hud_panel_handler.h"
#include "menus/main/permenent_ui_panel_handler.h"

namespace {

class PermanentUiSceneTest : public sptest::LaunchTest {};

TEST_F(PermanentUiSceneTest, TheBarComesUpWithTheMenuAndTheLoadingScreenGoesWithALoad) {
  launch();
  PermenentUIPanelHandler* p = PermenentUIPanelHandler::Instance();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->hud);
  EXPECT_FALSE(p->hud->hudPanel->activeSelf());  // hidden until the menu
  ASSERT_GT(runToMenu(), 0);
  ASSERT_EQ(PermenentUIPanelHandler::Instance(), p);
  EXPECT_TRUE(p->hud->hudPanel->activeInHierarchy());
  EXPECT_TRUE(p->hud->backButton->activeSelf());
  EXPECT_FALSE(p->hud->powerPanel->activeSelf());
  GameStateController& state = GlobalGameManager::root().stateController();
  EXPECT_EQ(p->hud->coinText->text(), std::to_string(state.getCurrentCoins()));
  EXPECT_EQ(p->hud->fuelText->text(), std::to_string(state.getCurrentNitro()));
  state.addToNitro(2);
  EXPECT_EQ(p->hud->fuelText->text(), std::to_string(state.getCurrentNitro()));

  p->showLoadingScreen();
  EXPECT_TRUE(p->loadingScreen->activeSelf());
  engine->loadScene("MainMenu");
  engine->frame();
  EXPECT_FALSE(p->loadingScreen->activeSelf());
}

}  // namespace
