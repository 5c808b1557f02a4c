#pragma once
// A messaging canvas with panels made the way the menu's builder makes them.
#include "menus/messaging/yelk_button_ext.h"
#include "menus/messaging/yelk_messaging_system.h"
#include "platform/tween/tween.h"
#include "test_support.h"

namespace msgtest {

class MessagingTest : public sptest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sp::UiSystem::of(*engine).setScreenSize(1280.f, 720.f);
    loadTestScene([this](sp::Scene& s) {
      sp::SceneObject& c = s.createObject("MessagingCanvas");
      canvas = &c.addComponent<sp::Canvas>();
      c.addComponent<YelkMessagingSystem>();
      if (build) build(c);
    });
    engine->frame();  // starts: registration and each panel's Init
  }

  // Before SetUp's scene load, for tests that need other panels.
  std::function<void(sp::SceneObject&)> build = [this](sp::SceneObject& c) {
    addPanel(c, "Panel_Ok_Cross", YELKUIMessageType::panelMessage);
    addPanel(c, "OnScreenMessageCenter", YELKUIMessageType::onScreenMessage);
    addPanel(c, "OnScreenMessageInfo", YELKUIMessageType::onScreenMessage);
  };

  static YELKUIPanel& addPanel(sp::SceneObject& canvasObj, const std::string& name,
                               YELKUIMessageType type, bool withButtons = true) {
    sp::SceneObject& o = canvasObj.createChild(name);
    o.addComponent<sp::UiRect>(400.f, 200.f).setCanvasPosition({640.f, 360.f});
    o.addComponent<sp::OpacityGroup>();
    auto& p = o.addComponent<YELKUIPanel>();
    p.messageType = type;
    p.initialPlacement = PlacementLocation::Bottom;
    p.finalPlacement = PlacementLocation::Middle;
    p.transitionDuration = 0.5f;
    p.startAlpha = 0.f;
    for (const char* label : {"heading", "content"}) o.createChild(label).addComponent<sp::Text>();
    if (withButtons)
      for (const char* b : {"ok", "close"}) {
        sp::SceneObject& bo = o.createChild(b);
        bo.addComponent<sp::UiRect>(50.f, 30.f);
        bo.addComponent<sp::Text>().setText(b);
        bo.addComponent<YelkButtonExt>();
      }
    return p;
  }

  YelkMessagingSystem& system() { return *YelkMessagingSystem::Instance(); }
  YELKUIPanel& panel(const std::string& name) { return *system().panelNamed(name); }
  sp::Text& label(const std::string& panelName, const std::string& name) {
    return *panel(panelName).object().findChild(name)->getComponent<sp::Text>();
  }
  void show(const std::string& name, const std::string& header, const std::string& content,
            int turnOff, std::function<void(bool)> cb = {}, int priority = 0,
            std::function<std::string()> replace = {}) {
    system().showPanel(name, std::move(replace), header, content, turnOff, ShowAnimationType::none,
                       std::move(cb), priority, false);
  }
  bool click(const std::string& panelName, const std::string& button) {
    return sp::UiSystem::of(*engine).clickPath("MessagingCanvas/" + panelName + "/" + button);
  }
  // Real seconds (transitions) at the current time scale.
  void runRealSeconds(float s) { engine->runFrames(static_cast<int>(s * 60.f + 0.5f)); }

  sp::Canvas* canvas = nullptr;
};

}  // namespace msgtest
