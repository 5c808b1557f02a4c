// The menu swept as a player meets it: from the main panel, every screen reachable by clicks;
// on each, every widget a player can press now is pressed once in a fresh run and must change
// something seen or dumped (or stand below with its reason); Escape from each goes one step
// back; no two widgets of one canvas overlap unless listed as a layer; no label under the title
// bar, no pop-up over it; the thumbnails' scroll view clips what it scrolls.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "../level/sweep/sweep.h"
#include "../scenes/launch_fixture.h"
#include "audio/audio_settings.h"
#include "menus/turntables/yelk_item.h"
#include "menus/turntables/yelk_selector_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/state_dump.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_system.h"

namespace {

// Presses that change nothing a player sees or the dump records, and why that is right.
const std::map<std::string, std::string> kExceptions = {
    {"Thumb0", "the first thumbnail is the one chosen already"},
    {"Arena0", "the first arena level is the one shown already"},
    {"PreviousButton", "at the first item or page already: it stops there"},
    {"MusicUp", "music is at 100% on a fresh install: it stops there"},
    {"EffectsUp", "effects are at 100% on a fresh install: it stops there"},
    {"SurvivalLock", "survival is locked: a tap plays it only within its timed unlock"},
};

// Widgets drawn over others on purpose.
const std::set<std::pair<std::string, std::string>> kLayers = {
    {"ModelTapArea", "*"},     // the turntable's tap area lies under its controls
    {"SurvivalLock", "*"},     // the lock stands over the survival button
    {"UnlockModePanel", "*"},  // the survival offer over the mode screen
    {"ResetQuestion", "*"},    // the reset question over the settings
    {"Thumbnails", "*"},       // the scroll view over its thumbnails
    // Pop-ups over the screen that opened them.
    {"ShopPanel", "*"},
    {"AllItemsPanel", "*"},
    {"SettingsPanel", "*"},
    {"ExitPanel", "*"},
    {"BonusPanel", "*"},
    {"RewardedVideoPanel", "*"},
    {"MessagingCanvas", "*"},
};

struct Screen {
  const char* name;
  std::vector<std::string> clicks;  // from the main panel, one frame apart
  std::string escapeShows;          // shown after one Escape; "" = the main panel
};

const std::string kMain = "MainMenuPanel/GarageMenuCanvas/MainPanel/";
const std::string kBar = "MainMenuPanel/GarageMenuCanvas/BottomBar/";
const std::string kCar = "CharacterSelectPanel/CarSelectCanvas/";
const std::string kModes = "MenuCanvas/ModeScreen/";

const Screen kScreens[] = {
    {"main", {}, "MenuOverlayCanvas/ExitPanel"},
    {"garage", {kBar + "Button3"}, ""},
    {"hangar", {kBar + "Button2"}, ""},
    {"turntables", {kMain + "PlayButton"}, ""},
    {"after select",
     {kMain + "PlayButton", kCar + "SelectorMenu/SelectButton"},
     kCar + "SelectorMenu"},
    {"modes", {kMain + "ModesButton"}, ""},
    {"survival offer",
     {kMain + "ModesButton", kModes + "SurvivalGemsOffer"},
     kModes + "CareerButton"},
    {"career levels", {kMain + "ModesButton", kModes + "CareerButton"}, kModes + "CareerButton"},
    {"thumbnails", {kMain + "LevelsButton"}, ""},
    {"arena", {kMain + "ArenaButton"}, ""},
    {"bikes", {kMain + "BikesButton"}, ""},
    {"shop", {kBar + "Button1"}, ""},
    {"unlock pop-up", {kMain + "UnlockOffer/UnlockButton"}, ""},
    {"settings", {kMain + "SettingsButton"}, ""},
    {"reset question",
     {kMain + "SettingsButton",
      "PermenentUIPanelHandler/PermanentCanvas/SettingsPanel/ResetButton"},
     "PermenentUIPanelHandler/PermanentCanvas/SettingsPanel/BackButton"},
    {"exit dialog", {"Escape"}, ""},
};

// The pop-ups, none of which may reach over the title bar.
const char* kPopups[] = {"ShopPanel",  "AllItemsPanel",      "SettingsPanel",  "ExitPanel",
                         "BonusPanel", "RewardedVideoPanel", "UnlockModePanel"};

class MenuSweep : public sptest::LaunchTest, public ::testing::WithParamInterface<int> {
 protected:
  const Screen& screen() const { return kScreens[GetParam()]; }

  // The menu's own keys: the economy, the choices, the settings, the pages opened.
  static void menuKeys(sp::Engine& e, sweep::Signature& s) {
    nlohmann::json d = e.stateDump().dump();
    for (const char* k : {"gameState", "coinsAndGems", "root"})
      if (d.contains(k)) s[k] = d[k].dump();
    if (d.contains("menu")) {
      nlohmann::json m = d["menu"];
      m.erase("labels");  // the counters' tweens; what they show is observed as text
      s["menu"] = m.dump();
    }
    s["opened pages"] = std::to_string(e.app().openRequests().size());
    for (auto* v : e.findObjectsOfType<sp::ScrollView>())
      s["scroll " + v->object().path()] =
          std::to_string(std::lround(v->horizontalNormalizedPosition() * 100.f)) + "," +
          std::to_string(std::lround(v->verticalNormalizedPosition() * 100.f));
    s["quit"] = e.app().quitRequested() ? "1" : "0";
    // A skin or a click animation on the turntables' current items.
    for (auto* t : e.findObjectsOfType<YelkSelectorManager>())
      if (YelkItem* item = t->current.get()) {
        s["skin " + item->objectName] = std::to_string(item->materialSelected);
        if (auto* a = item->object().getComponentInChildren<sp::Animator>())
          s["move " + item->objectName] = a->currentState().name;
      }
  }

  bool shown(const std::string& path) {
    sp::SceneObject* o = sp::UiSystem::of(*engine).findByPath(path);
    return o && o->activeInHierarchy();
  }

  // A fresh install brought to the screen.
  bool fresh() {
    engine.reset();
    dir = std::make_unique<sptest::TempDir>();
    launch();
    engine->settings().set("ads.backend", "stand-in");
    if (runToMenu() < 0) return false;
    engine->runFrames(2);
    for (const std::string& c : screen().clicks) {
      if (c == "Escape")
        sp::Input::of(*engine).scripted().tapKey(sp::Key::Escape);
      else if (!sp::UiSystem::of(*engine).clickPath(c))
        return false;
      engine->runFrames(2);
    }
    engine->runFrames(10);
    return true;
  }

  const sp::SceneObject* titleBar() { return engine->findObject("HudPanel", true); }
};

TEST_P(MenuSweep, EveryPressChangesSomethingEscapeGoesBackAndTheLayoutReadsCleanly) {
  sweep::extraObservations = &MenuSweep::menuKeys;
  SCOPED_TRACE(screen().name);
  ASSERT_TRUE(fresh());
  for (const std::string& p : sweep::layoutProblems(*engine, kLayers, {titleBar()}))
    // What the thumbnails' view scrolls out is clipped (ThumbnailClip below).
    if (p.find("Thumbnails/Content/") == std::string::npos) ADD_FAILURE() << p;
  // No pop-up reaches over the title bar.
  const sp::PixelRect bar = titleBar()->getComponent<sp::UiRect>()->canvasRect();
  for (const char* name : kPopups)
    if (sp::SceneObject* o = engine->findObject(name); o && o->activeInHierarchy()) {
      const sp::PixelRect r = o->getComponent<sp::UiRect>()->canvasRect();
      EXPECT_LE(r.y + r.height, bar.y + 0.5f) << name << " reaches over the title bar";
    }

  const std::vector<sweep::Widget> widgets = sweep::liveWidgets(*engine);
  EXPECT_FALSE(widgets.empty());
  sweep::Signature before = sweep::observe(*engine);
  const std::set<std::string> drifting = sweep::changed(before, sweep::waitAndObserve(*engine));
  for (const sweep::Widget& w : widgets) {
    ASSERT_TRUE(fresh()) << "before pressing " << w.path;
    sweep::Signature start = sweep::observe(*engine);
    std::set<std::string> what =
        sweep::changed(start, sweep::pressAndObserve(*engine, w), drifting);
    const std::string name = w.path.substr(w.path.rfind('/') + 1);
    if (what.empty() && !kExceptions.count(name)) ADD_FAILURE() << "dead: " << w.path;
  }

  // Escape: one step back.
  ASSERT_TRUE(fresh());
  sp::Input::of(*engine).scripted().tapKey(sp::Key::Escape);
  engine->runFrames(3);
  const std::string back =
      screen().escapeShows.empty() ? kMain + "PlayButton" : screen().escapeShows;
  EXPECT_TRUE(shown(back)) << "Escape did not lead to " << back;
  if (std::string(screen().name) != "main") {
    EXPECT_FALSE(shown("MenuOverlayCanvas/ExitPanel")) << "Escape asked to quit";
  }
}

std::string screenName(const ::testing::TestParamInfo<int>& info) {
  std::string n;
  bool up = true;
  for (char c : std::string(kScreens[info.param].name)) {
    if (c == ' ' || c == '-') {
      up = true;
      continue;
    }
    n += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    up = false;
  }
  return n;
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuSweep,
                         ::testing::Range(0, static_cast<int>(std::size(kScreens))), screenName);

// The thumbnails scroll inside their view: what is scrolled out is neither drawn nor pressed.
class ThumbnailClip : public sptest::LaunchTest {};

TEST_F(ThumbnailClip, TheScrollViewClipsWhatItScrolls) {
  launch();
  ASSERT_GT(runToMenu(), 0);
  engine->runFrames(2);
  auto& ui = sp::UiSystem::of(*engine);
  ASSERT_TRUE(ui.clickPath(kMain + "LevelsButton"));
  engine->runFrames(2);
  sp::SceneObject* view = ui.findByPath("MenuCanvas/LevelSelect/Thumbnails");
  ASSERT_NE(view, nullptr);
  const sp::PixelRect v = view->getComponent<sp::UiRect>()->canvasRect();
  int clippedItems = 0, outside = 0;
  for (const sp::UiDrawItem& item : ui.drawList()) {
    const std::string path = item.graphic->object().path();
    if (path.find("LevelSelect/Thumbnails/Content/") == std::string::npos) continue;
    EXPECT_TRUE(item.clipped) << path;
    if (!item.clipped) continue;
    ++clippedItems;
    EXPECT_NEAR(item.clip.x, v.x, 0.5f);
    EXPECT_NEAR(item.clip.width, v.width, 0.5f);
    if (item.rect.x >= v.x + v.width) ++outside;
  }
  EXPECT_GT(clippedItems, 0);
  EXPECT_GT(outside, 0) << "some thumbnails lie past the view at the start";
  // A tap just right of the view lands on no thumbnail scrolled there.
  sp::SceneObject* hit = ui.hitTest({v.x + v.width + 2.f, v.y + v.height * 0.5f});
  EXPECT_TRUE(!hit || hit->path().find("Thumbnails/Content") == std::string::npos) << hit->path();
  // Scrolled to the end, the last thumbnail is inside and can be pressed.
  view->getComponent<sp::ScrollView>()->setHorizontalNormalizedPosition(1.f);
  engine->runFrames(1);
  EXPECT_TRUE(ui.clickPath("MenuCanvas/LevelSelect/Thumbnails/Content/Thumb9"));
}

}  // namespace
