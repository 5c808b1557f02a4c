// The sweep's own checks fail where they must: a planted button that does nothing, a planted
// pair of overlapping buttons and a label under a title bar.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "sweep.h"
#include "test_support.h"

namespace sptest {
namespace {

class PlantedSweep : public EngineTest {
 protected:
  sp::SceneObject* canvas = nullptr;
  sp::Text* shownText = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    makeEngine();
    canvas = &engine->createObject("Screen");
    canvas->addComponent<sp::Canvas>();
    canvas->addComponent<sp::UiRect>(1280.f, 720.f);
    auto& status = canvas->createChild("Status");
    status.addComponent<sp::UiRect>(300.f, 40.f).setLocalPosition({0.f, -200.f});
    shownText = &status.addComponent<sp::Text>("idle");
  }
  sp::Button& button(const char* name, sp::Vec2 at) {
    auto& o = canvas->createChild(name);
    o.addComponent<sp::UiRect>(160.f, 60.f).setLocalPosition(at);
    o.addComponent<sp::Image>();
    return o.addComponent<sp::Button>();
  }
};

TEST_F(PlantedSweep, ADeadButtonIsFoundAndALiveOneIsNot) {
  button("Live", {-200.f, 0.f}).addListener([this] { shownText->setText("pressed"); });
  button("Dead", {200.f, 0.f});
  engine->frame();
  auto widgets = sweep::liveWidgets(*engine);
  ASSERT_EQ(widgets.size(), 2u);
  std::map<std::string, std::set<std::string>> what;
  for (const auto& w : widgets) {
    auto before = sweep::observe(*engine);
    what[w.path] = sweep::changed(before, sweep::pressAndObserve(*engine, w));
    shownText->setText("idle");
    engine->frame();
  }
  EXPECT_EQ(what["Screen/Live"], (std::set<std::string>{"text Screen/Status"}));
  EXPECT_TRUE(what["Screen/Dead"].empty()) << "the planted dead button changes nothing";
}

TEST_F(PlantedSweep, OverlapsAndLabelsUnderTheTitleBarAreFound) {
  button("A", {0.f, 0.f});
  button("B", {100.f, 20.f});  // over A's right half
  button("C", {400.f, 0.f});
  auto& bar = engine->createObject("Bar");
  bar.addComponent<sp::Canvas>().sortOrder = 5;
  bar.addComponent<sp::UiRect>(1280.f, 720.f);
  auto& strip = bar.createChild("TitleBar");
  strip.addComponent<sp::UiRect>(1280.f, 76.f).setLocalPosition({0.f, 322.f});
  strip.addComponent<sp::Image>();
  auto& under = canvas->createChild("Song");
  under.addComponent<sp::UiRect>(300.f, 40.f).setLocalPosition({0.f, 320.f});
  under.addComponent<sp::Text>("a song");
  auto& off = canvas->createChild("Gone");
  off.addComponent<sp::UiRect>(300.f, 40.f).setLocalPosition({700.f, 0.f});
  off.addComponent<sp::Text>("far right");
  engine->frame();
  auto problems = sweep::layoutProblems(*engine, {}, {&strip});
  EXPECT_EQ(problems,
            (std::vector<std::string>{"off screen: Screen/Gone", "overlap: Screen/A and Screen/B",
                                      "under the title bar: Screen/Song"}));
  EXPECT_EQ(sweep::layoutProblems(*engine, {{"A", "B"}}, {}),
            (std::vector<std::string>{"off screen: Screen/Gone"}))
      << "a listed layer may overlap; without a title bar nothing is under it";
}

}  // namespace
}  // namespace sptest
