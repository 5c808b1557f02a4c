/*
 * Gives the widget tests an engine with a loaded scene, a screen of fixed size and short helpers
 * that build canvases, rectangles and counting buttons.
 */
#pragma once
// A canvas on a known screen for widget tests.
#include "platform/input/scripted_input.h"
#include "platform/ui/ui.h"
#include "test_support.h"

namespace uitest {

class UiTest : public sptest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The tests write positions as plain numbers, such as (640, 360) for the centre, and those
    // hold only at this size.
    sp::UiSystem::of(*engine).setScreenSize(1280.f, 720.f);
    loadTestScene();
  }
  sp::UiSystem& ui() { return sp::UiSystem::of(*engine); }
  sp::ScriptedInput& script() { return sp::Input::of(*engine).scripted(); }

  sp::Canvas& makeCanvas(const std::string& name, int sortOrder = 0) {
    sp::SceneObject& o = engine->createObject(name);
    auto& c = o.addComponent<sp::Canvas>();
    c.sortOrder = sortOrder;
    return c;
  }
  // A widget with a rectangle centred at (x, y) in canvas pixels.
  sp::SceneObject& makeRect(sp::SceneObject& parent, const std::string& name, float x, float y,
                            float w, float h) {
    sp::SceneObject& o = parent.createChild(name);
    o.addComponent<sp::UiRect>(w, h);
    // The position is set in canvas pixels and not as an offset from the parent, so nested widgets
    // can be given the same coordinates.
    o.getComponent<sp::UiRect>()->setCanvasPosition({x, y});
    return o;
  }
  sp::Button& makeButton(sp::SceneObject& parent, const std::string& name, float x, float y,
                         float w, float h, int* counter) {
    sp::SceneObject& o = makeRect(parent, name, x, y, w, h);
    o.addComponent<sp::Image>();
    auto& b = o.addComponent<sp::Button>();
    // The listener keeps the pointer, so the counter must outlive any click on the button. Passing
    // null gives a button without a listener.
    if (counter) b.addListener([counter] { ++*counter; });
    return b;
  }
};

}  // namespace uitest
