// The keys and pad buttons of data/controls.json in the real level: in each form every action
// holds its input button and presses that form's own widget (and no other), as the window's
// keyboard does; Space and E fire the form's guns and heavy weapon.
#include <gtest/gtest.h>

#include "city/pickups/pickup.h"
#include "combat/weapons/custom_weapon_controller.h"
#include "forms_fixture.h"
#include "level/manager/local_game_manager.h"
#include "platform/input/input.h"
#include "platform/packages/launcher.h"
#include "platform/packages/touch_controls.h"
#include "platform/render/window_input.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace sptest {
namespace {

using sp::render::Key;
using sp::render::PadButton;

class FormKeysTest : public FormsLevelTest {
 protected:
  sp::render::WindowInput& keys() { return sp::render::WindowInput::of(*engine); }
  LocalGameManager& lgm() { return *LocalGameManager::instance(); }

  void startPlaying() {
    ASSERT_TRUE(enterLevel());
    ASSERT_TRUE(
        sp::UiSystem::of(*engine).clickPath("GameplayCanvas/ObjectivePanel/ObjectiveOkButton"));
    engine->runFrames(3);
    // The enemies may shoot; the keys are what is tested here.
    lgm().maxHealth = lgm().currentHealth = 1e9f;
    // Nor does the level end when the guns hit something.
    lgm().levelDetails->scoreToCollect = 1 << 30;
  }

  // From any settled form to `to`, by the instant operations where there are some.
  void toForm(const std::string& to) {
    for (int step = 0; step < 4 && form() != to; ++step) {
      std::string f = form();
      if (f == "bike")
        psm().TransformToPlayer();
      else if (f == "flying")
        psm().TransformToRobot();
      else if (f == "car")
        to == "flying" ? pm().TransformToFlyingCarWoVideo() : pm().TransforPlayer();
      else if (f == "robot")
        to == "bike" ? psm().TransFormToBike(false) : pm().TransforPlayer();
      runUntil([&] { return form() != "transforming" && form() != f; }, 8.0);
      engine->runGameSeconds(f == "car" && to == "flying" ? 2.0 : 0.3);
    }
    ASSERT_EQ(form(), to) << "time scale " << engine->time().timeScale() << " fly "
                          << (psm().flyBike ? psm().flyBike->activeInHierarchy() : -1) << " car "
                          << pm().car->activeInHierarchy();
  }

  sp::SceneObject* widget(const std::string& name) {
    sp::SceneObject* controls =
        engine->findObject("GameplayCanvas", true)->findDescendant("GamePlayPanel/Controls");
    if (sp::SceneObject* w = controls->findDescendant(name); w && w->activeInHierarchy()) return w;
    for (const char* g : {"RobotControls", "CarControls", "FlyControls", "BikeControls"})
      if (sp::SceneObject* grp = controls->findChild(g))
        if (sp::SceneObject* w = grp->findDescendant(name); w && w->activeInHierarchy()) return w;
    return nullptr;
  }

  // Counts presses of every widget the controls table names.
  struct Presses {
    std::map<std::string, int> count;
  };
  void watch(Presses& p) {
    for (sp::UiRect* r : engine->findObjectsOfType<sp::UiRect>(true)) {
      std::string n = r->object().name();
      // A held button counts its presses, any other its clicks.
      if (auto* f = r->object().getComponent<sp::FireButton>())
        f->onPress.add([&p, n] { ++p.count[n]; });
      else if (auto* b = r->object().getComponent<sp::Button>())
        b->onClick.add([&p, n] { ++p.count[n]; });
    }
  }

  int shots(bool heavy) {
    sp::SceneObject* me = pm().currentPlayer ? &pm().currentPlayer->object() : nullptr;
    auto* w = me ? me->getComponentInChildren<CustomWeaponController>(true) : nullptr;
    if (!w) return 0;
    if (heavy) return w->fireball ? w->fireball->shotsFired() : 0;
    int n = 0;
    for (auto& b : w->bullets)
      if (b) n += b->shotsFired();
    return n;
  }
};

struct Case {
  const char* form;
  Key key;
  PadButton pad;
  const char* action;
  const char* widget;  // empty: nothing to press in this form
  const char* after;   // the form the press leads to
};

// Per form, the presses that keep the form first.
const Case kCases[] = {
    {"robot", Key::Space, PadButton::RightShoulder, "Fire", "RobotFireButton", "robot"},
    {"robot", Key::E, PadButton::East, "Launcher", "ThrowButton", "robot"},
    {"robot", Key::Q, PadButton::LeftStick, "Jump", "JumpButton", "robot"},
    {"robot", Key::LeftCtrl, PadButton::RightStick, "Sprint", "SprintButton", "robot"},
    {"robot", Key::G, PadButton::DpadUp, "Melee", "MeleeButton", "robot"},
    {"robot", Key::H, PadButton::DpadDown, "PowerUp", "PowerUpButton", "robot"},
    {"robot", Key::T, PadButton::North, "Transform", "TransformButton", "car"},
    {"robot", Key::C, PadButton::DpadRight, "Car", "CarButton", "car"},
    {"robot", Key::B, PadButton::Back, "Bike", "BikeButton", "bike"},
    {"car", Key::Space, PadButton::South, "Fire", "CarFireButton", "car"},
    {"car", Key::E, PadButton::East, "Launcher", "", "car"},  // no launcher before a pickup
    {"car", Key::LeftShift, PadButton::LeftShoulder, "Boost", "NosButton", "car"},
    {"car", Key::W, PadButton::Guide, "Gas", "GasButton", "car"},
    {"car", Key::M, PadButton::Guide, "Radio", "RadioButton", "car"},
    {"car", Key::T, PadButton::North, "Transform", "TransformButton", "robot"},
    {"car", Key::R, PadButton::DpadLeft, "Robot", "RobotButton", "robot"},
    {"car", Key::F, PadButton::West, "Fly", "FlyButton", "flying"},
    {"flying", Key::Space, PadButton::RightShoulder, "Fire", "FlyingFireButton", "flying"},
    {"flying", Key::E, PadButton::East, "Launcher", "FlyingLauncherButton", "flying"},
    {"flying", Key::F, PadButton::West, "Fly", "openWingsButton", "flying"},
    {"flying", Key::F, PadButton::West, "Fly", "closeWingsButton", "flying"},
    {"flying", Key::T, PadButton::North, "Transform", "LandButton", "car"},
    {"flying", Key::R, PadButton::DpadLeft, "Robot", "RobotButton", "robot"},
    {"flying", Key::B, PadButton::Back, "Bike", "BikeButton", "bike"},
    {"bike", Key::F, PadButton::West, "Fly", "FlyButton", "flying"},
    {"bike", Key::R, PadButton::DpadLeft, "Robot", "RobotButton", "robot"},
};

TEST_F(FormKeysTest, EveryActionPressesTheActiveFormsWidgetByKeyAndByPad) {
  startPlaying();
  Presses presses;
  watch(presses);
  for (bool byPad : {false, true}) {
    for (const Case& c : kCases) {
      if (byPad && c.pad == PadButton::Guide) continue;
      SCOPED_TRACE(std::string(c.form) + " " + c.action + (byPad ? " (pad)" : " (key)"));
      toForm(c.form);
      if (c.widget[0]) {
        ASSERT_NE(widget(c.widget), nullptr) << "the form shows " << c.widget;
        // The wings take turns: the one asked for is the one showing.
        if (std::string(c.widget) == "closeWingsButton" && !widget("closeWingsButton")) continue;
      }
      presses.count.clear();
      byPad ? keys().padButton(c.pad, true) : keys().key(c.key, true);
      engine->runFrames(3);
      EXPECT_TRUE(sp::Input::of(*engine).button(c.action)) << "the action's button is held";
      if (std::string(c.widget) == "GasButton")
        EXPECT_TRUE(widget("GasButton")->getComponent<sp::GasButton>()->pressing);
      byPad ? keys().padButton(c.pad, false) : keys().key(c.key, false);
      engine->runFrames(3);
      int total = 0;
      for (const auto& [n, k] : presses.count) total += k;
      if (c.widget[0]) {
        EXPECT_EQ(presses.count[c.widget], 1) << c.widget;
        EXPECT_EQ(total, 1) << "one widget pressed";
      } else {
        EXPECT_EQ(total, 0) << "nothing else pressed";
      }
      if (std::string(c.after) != c.form) runUntil([&] { return form() == c.after; }, 8.0);
      EXPECT_EQ(form(), c.after);
      // A fireball's throw covers the controls until it is over.
      runUntil([&] { return !widget("ThrowOverlay"); }, 5.0);
      engine->runGameSeconds(0.3);
    }
  }
}

TEST_F(FormKeysTest, SpaceFiresTheGunsAndEFiresTheHeavyWeaponOfEachForm) {
  startPlaying();
  for (const char* f : {"robot", "car", "flying"}) {
    SCOPED_TRACE(f);
    toForm(f);
    int before = shots(false);
    keys().key(Key::Space, true);
    engine->runGameSeconds(1.0);
    keys().key(Key::Space, false);
    engine->runFrames(3);
    EXPECT_GT(shots(false), before) << "Space fires the guns";
    if (std::string(f) == "car") {
      // The car's launcher comes with a weapon pickup.
      keys().tapKey(Key::E);
      engine->runGameSeconds(0.5);
      EXPECT_EQ(shots(true), 0) << "no launcher yet";
      Pickup::PickupTriggeredEvent().raise(PickupType::WEAPON, nullptr);
      engine->runFrames(2);
    }
    int heavy = shots(true);
    keys().tapKey(Key::E);
    engine->runGameSeconds(2.0);
    EXPECT_GT(shots(true), heavy) << "E fires the heavy weapon";
  }
}

}  // namespace
}  // namespace sptest

namespace sptest {
namespace {

// The flight stick by keys eases in and out over 0.8 s, and forward lowers the nose.
TEST_F(FormKeysTest, FlightKeysRampTheStickAndForwardLowersTheNose) {
  startPlaying();
  toForm("flying");
  auto& in = sp::Input::of(*engine);
  sp::Transform& jet = psm().flyBike->transform();
  const float noseBefore = jet.forward().y;
  keys().key(Key::I, true);
  engine->runGameSeconds(0.4);
  EXPECT_NEAR(in.axis("PlaneVertical"), 0.5f, 0.1f) << "half way after half the ramp";
  engine->runGameSeconds(0.6);
  EXPECT_FLOAT_EQ(in.axis("PlaneVertical"), 1.f);
  EXPECT_LT(jet.forward().y, noseBefore - 0.05f) << "the nose went down";
  keys().key(Key::I, false);
  engine->runGameSeconds(0.4);
  EXPECT_NEAR(in.axis("PlaneVertical"), 0.5f, 0.1f) << "eases out too";
  engine->runGameSeconds(0.6);
  EXPECT_EQ(in.axis("PlaneVertical"), 0.f);
}

}  // namespace
}  // namespace sptest
