// The menu scene's messaging piece as the game builds it.
#include "menus/messaging/yelk_messaging_system.h"

#include <nlohmann/json.hpp>
#include "platform/core/state_dump.h"
#include "scenes/scene_list.h"
#include "test_support.h"

namespace {

class MenuMessagingSceneTest : public sptest::EngineTest {};

TEST_F(MenuMessagingSceneTest, TheFourNamedPanelsShowAndCloseAMessage) {
  loadTestScene([](sp::Scene& s) { scenes::addMenuMessaging(s); });
  engine->frame();
  YelkMessagingSystem* m = YelkMessagingSystem::Instance();
  ASSERT_NE(m, nullptr);
  for (const char* name : {"Panel_Ok_Cross", "OnScreenMessageCenter", "OnScreenMessageCenterQ",
                           "OnScreenMessageInfo"}) {
    YELKUIPanel* p = m->panelNamed(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_TRUE(p->headingText && p->contentText && p->okButton && p->closeButton) << name;
    EXPECT_EQ(p->messageState, YELKMessageState::idle) << name;
    EXPECT_FALSE(p->object().activeSelf()) << name;
  }
  bool result = false;
  m->showPanel(
      "OnScreenMessageCenterQ", {}, "NOT ENOUGH MONEY", "NOT ENOUGH MONEY", -1,
      ShowAnimationType::none, [&](bool r) { result = r; }, 0, false);
  engine->runFrames(40);
  EXPECT_EQ(m->panelNamed("OnScreenMessageCenterQ")->messageState, YELKMessageState::showing);
  auto ui = engine->stateDump().dump()["ui"]["canvases"][0]["visiblePanels"];
  EXPECT_EQ(ui, nlohmann::json::array({"OnScreenMessageCenterQ"}));
  EXPECT_TRUE(sp::UiSystem::of(*engine).clickPath("MessagingCanvas/OnScreenMessageCenterQ/ok"));
  EXPECT_TRUE(result);
  engine->runFrames(40);
  EXPECT_EQ(m->panelNamed("OnScreenMessageCenterQ")->messageState, YELKMessageState::idle);
}

}  // namespace
