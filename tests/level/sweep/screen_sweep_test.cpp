// The level's screens swept as a player meets them, on career level 1, a level with flight and
// the bike, and the arena, in each form, at 1280x720 and 1920x1080: every widget a player can
// press is pressed once in a fresh run and must change something seen or dumped (or be listed
// below with its reason); no two widgets of one canvas overlap unless listed as a layer; no
// label under the title bar or off the screen. The table of what each press changed is written
// to the file the SWEEP_TABLE environment variable names (docs/screen-sweep.md holds a copy).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "career/global_game_manager.h"
#include "diagnostics/forms_report.h"
#include "forms/player_manager.h"
#include "forms/player_state_manager.h"
#include "level/manager/local_game_manager.h"
#include "level/screens/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/io/files.h"
#include "platform/packages/character.h"
#include "platform/packages/launcher.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_list.h"
#include "sweep.h"
#include "test_support.h"

namespace sptest {
namespace {

// Presses that change nothing a player sees or the dump records, and why that is right.
const std::map<std::string, std::string> kExceptions = {
    {"SprintButton", "runs only while walking: held standing still changes nothing"},
    // The settings screen over the paused level: its controls change the stored settings,
    // which the menu's dump records, so the menu sweep checks them there.
    {"DisplayButton", "settings screen: checked by the menu sweep"},
    {"EffectsDown", "settings screen: checked by the menu sweep"},
    {"MusicDown", "settings screen: checked by the menu sweep"},
    {"MusicUp", "settings screen: checked by the menu sweep"},
    {"MuteButton", "settings screen: checked by the menu sweep"},
    {"ResetButton", "settings screen: checked by the menu sweep"},
};

// Widgets drawn over others on purpose: touch areas under the buttons, a button's caption.
const std::set<std::pair<std::string, std::string>> kLayers = {
    {"AimPad", "*"},      // the robot's look area lies under its buttons
    {"PlaneStick", "*"},  // the flight stick's area
    // The opening objective stands over the playing screen until its OK.
    {"ObjectivePanel", "*"},
    {"SettingsPanel", "*"},  // the settings screen over the paused level (the menu sweep checks it)
};

struct Scenario {
  const char* name;
  int level;  // career level index
  bool arena;
};
const Scenario kScenes[] = {
    {"career level 1", 0, false}, {"flying level", 3, false}, {"arena", 0, true}};

// What a press changed, the weightiest first: the scene, the screen, the form, then the rest.
std::vector<std::string> ranked(const std::set<std::string>& keys) {
  const char* order[] = {"scene", "screen", "form", "timeScale", "adRequests", "shots", "nitro",
                         "robot", "player", "text", "shown",     "fill",       "camera"};
  std::vector<std::string> out(keys.begin(), keys.end());
  auto rank = [&](const std::string& k) {
    for (std::size_t i = 0; i < std::size(order); ++i)
      if (k.rfind(order[i], 0) == 0) return i;
    return std::size(order);
  };
  std::stable_sort(out.begin(), out.end(),
                   [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  return out;
}

struct Resolution {
  float w, h;
  bool small = false;  // the small buttons of a window played with keys ("ui.controlSize")
};

class ScreenSweep : public EngineTest,
                    public ::testing::WithParamInterface<std::tuple<int, Resolution>> {
 protected:
  const Scenario& scene() const { return kScenes[std::get<0>(GetParam())]; }
  Resolution res() const { return std::get<1>(GetParam()); }

  void SetUp() override {
    EngineTest::SetUp();
    std::string data = dir->file("data"), src = sourceDataDir();
    for (const char* d : {"city", "levels"}) sp::files::createDirectory(sp::files::join(data, d));
    for (const char* f : {"StaticData.plist", "GameStateData.plist", "settings.json",
                          "controls.json", "city/city.json", "city/arena.json", "city/life.json",
                          "levels/levels.json", "levels/missions.json", "levels/arena.json"})
      if (auto t = sp::files::readText(sp::files::join(src, f)))
        sp::files::writeAtomic(sp::files::join(data, f), *t);
    sp::EngineConfig cfg;
    cfg.dataDir = data;
    makeEngine(cfg);
    engine->settings().set("ui.controlSize", res().small ? "small" : "large");
    sweep::extraObservations = &ScreenSweep::gameKeys;
    sp::UiSystem::of(*engine).setScreenSize(res().w, res().h);
    scenes::registerGameScenes(*engine);
    engine->loadSceneNow(0);
    for (int i = 0; i < 2000 && engine->activeScene()->name() != "MainMenu"; ++i) engine->frame();
    ASSERT_EQ(engine->activeScene()->name(), "MainMenu");
  }

  // The game's own keys: the form and where it is (to 0.5 m), the screen, the robot's moves.
  static void gameKeys(sp::Engine& e, sweep::Signature& s) {
    auto round = [](float v) { return std::to_string(static_cast<long>(std::lround(v * 2.f))); };
    if (auto* r = e.findObjectOfType<FormsReport>()) s["form"] = r->currentForm();
    if (auto* ui = UIManager::instance()) s["screen"] = ui->visiblePanel();
    // The bike is the state manager's own; the other forms are the player manager's too.
    sp::Transform* me = nullptr;
    if (auto* psm = PlayerStateManager::Instance(); psm && psm->currentPlayer)
      me = &psm->currentPlayer->transform();
    if (auto* pm = PlayerManager::instance();
        pm && pm->currentPlayer && (!me || !me->object().activeInHierarchy()))
      me = pm->currentPlayer.get();
    if (me) {
      sp::Vec3 p = me->position();
      s["player"] = round(p.x) + "," + round(p.y) + "," + round(p.z);
    }
    if (auto* pm = PlayerManager::instance(); pm && pm->robot)
      if (auto* c = pm->robot->getComponent<sp::ThirdPersonCharacter>()) {
        s["robot sprinting"] = c->isSprinting() ? "1" : "0";
        s["robot powered up"] = c->isPoweredUp() ? "1" : "0";
        if (auto* a = pm->robot->getComponent<sp::Animator>())
          s["robot move"] = a->currentState().name;
      }
    if (auto* l = LocalGameManager::instance()) s["nitro"] = l->isNosOn ? "1" : "0";
    // The player's own weapons (the enemies' fire on their own).
    long shots = 0;
    if (auto* player = e.findObject("Player", true))
      for (auto* l : player->getComponentsInChildren<sp::WeaponLauncher>(true))
        shots += l->shotsFired();
    s["shots"] = std::to_string(shots);
  }

  std::string form() {
    auto* r = engine->findObjectOfType<FormsReport>();
    return r ? r->currentForm() : "";
  }
  void runUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < seconds * 60 && !done(); ++i) engine->frame();
  }

  // A fresh level, brought to `state`: "objective" (the opening pop-up), a form's playing
  // screen ("robot", "car", "flying", "bike") or an end screen.
  bool fresh(const std::string& state) {
    GlobalGameManager* root = GlobalGameManager::Instance();
    root->SetSelectedMode(0);
    root->SetCurrentLevel(scene().level);
    engine->loadScene(scene().arena ? scenes::kArenaScene : scenes::kGameplayScene);
    runUntil(
        [] {
          auto* pm = PlayerManager::instance();
          return pm && pm->robot && pm->robot->activeInHierarchy();
        },
        5.0);
    engine->runFrames(30);
    auto* lgm = LocalGameManager::instance();
    if (!lgm) return false;
    lgm->levelDetails->scoreToCollect = 1 << 30;
    if (state == "objective") {
      // The robot lands from its spawn point; in the shipped arena it takes longer: there,
      // until it stands.
      engine->runGameSeconds(1.0);
      std::string was;
      for (int i = 0; scene().arena && i < 40; ++i) {
        engine->runGameSeconds(0.25);
        sweep::Signature now;
        gameKeys(*engine, now);
        if (now["player"] == was) break;
        was = now["player"];
      }
      return true;
    }
    if (!sp::UiSystem::of(*engine).clickPath("GameplayCanvas/ObjectivePanel/ObjectiveOkButton"))
      return false;
    engine->runFrames(3);
    lgm->maxHealth = lgm->currentHealth = 1e9f;
    auto& pm = *PlayerManager::instance();
    auto& psm = *PlayerStateManager::Instance();
    // A new form settles first (the car drops onto its wheels), so its own motion is not
    // taken for a press's.
    if (state == "car") pm.TransforPlayer();
    if (state == "bike") psm.TransFormToBike(false);
    engine->runGameSeconds(state == "car" || state == "bike" ? 1.5 : 1.0);
    if (state == "flying") {
      pm.TransforPlayer();
      engine->runFrames(20);
      pm.TransformToFlyingCarWoVideo();
      engine->runGameSeconds(2.0);
    }
    auto* ui = UIManager::instance();
    if (state == "pause") lgm->OnPause();
    if (state == "fail") lgm->Fail(LevelFailReason::healthDown);
    if (state == "health") ui->UIHandler(UIState::rewardedVideo);
    if (state == "rate us") ui->UIHandler(UIState::rateUS);
    if (state == "complete") {
      ui->UIHandler(UIState::levelCompleteVideoPanel);
      engine->time().setTimeScale(LocalGameManager::kNearZeroTimeScale);
    }
    engine->runFrames(20);
    const std::set<std::string> forms = {"robot", "car", "flying", "bike"};
    return !forms.count(state) || form() == state;
  }

  // The guidance arrows over the form, where the view shows them, stand below the title bar
  // (its lowest edge) and inside the screen.
  std::vector<std::string> arrowProblems() {
    std::vector<std::string> out;
    std::vector<sp::Camera*> cams = sp::Camera::allCameras(*engine);
    if (cams.empty()) return out;
    const sp::Camera& view = *cams.back();  // the one drawn last, over the others
    auto& ui = sp::UiSystem::of(*engine);
    const float W = ui.screenWidth(), H = ui.screenHeight();
    float barBottom = H;
    for (const sp::SceneObject* bar : titleBar())
      if (bar->activeInHierarchy())
        if (auto* r = bar->getComponent<sp::UiRect>())
          barBottom = std::min(barBottom, r->canvasRect().y);
    for (const char* name : {"MissionArrow", "EnemyArrow"}) {
      sp::SceneObject* arrow = engine->findObject(name, false);
      if (!arrow || !arrow->activeInHierarchy()) continue;
      for (sp::MeshRenderer* m : arrow->getComponentsInChildren<sp::MeshRenderer>(false)) {
        sp::Vec3 p = view.worldToScreenPoint(m->transform().position(), W, H);
        if (p.z <= 0.f) continue;  // behind the camera: not drawn
        if (p.y > barBottom || p.y < 0.f || p.x < 0.f || p.x > W)
          out.push_back(std::string(name) + "/" + m->object().name() + " at " +
                        std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(H - p.y)) +
                        " from the top: under the title bar or off the screen");
      }
    }
    return out;
  }

  std::vector<const sp::SceneObject*> titleBar() {
    std::vector<const sp::SceneObject*> out;
    for (const char* n : {"HudPanel", "PowerPanel"})
      if (auto* o = engine->findObject(n, true)) out.push_back(o);
    return out;
  }
};

TEST_P(ScreenSweep, EveryPressChangesSomethingAndTheLayoutReadsCleanly) {
  std::vector<std::string> states = {"objective", "robot", "car"};
  if (!scene().arena && scene().level == 3) states.insert(states.end(), {"flying", "bike"});
  for (const char* s : {"pause", "fail", "health", "rate us", "complete"}) states.push_back(s);

  std::ostringstream table;
  for (const std::string& state : states) {
    SCOPED_TRACE(std::string(scene().name) + ", " + state);
    ASSERT_TRUE(fresh(state));
    for (const std::string& p : sweep::layoutProblems(*engine, kLayers, titleBar()))
      ADD_FAILURE() << p;
    for (const std::string& p : arrowProblems()) ADD_FAILURE() << p;
    const std::vector<sweep::Widget> widgets = sweep::liveWidgets(*engine);
    EXPECT_FALSE(widgets.empty());
    // What changes with no press at all is no proof of a press.
    sweep::Signature before = sweep::observe(*engine);
    std::set<std::string> drifting = sweep::changed(before, sweep::waitAndObserve(*engine));
    for (const sweep::Widget& w : widgets) {
      ASSERT_TRUE(fresh(state)) << "before pressing " << w.path << ": " << form();
      sweep::Signature start = sweep::observe(*engine);
      std::set<std::string> what =
          sweep::changed(start, sweep::pressAndObserve(*engine, w), drifting);
      const std::string name = w.path.substr(w.path.rfind('/') + 1);
      std::string said;
      for (const std::string& k : ranked(what)) {
        if (said.size() > 90) break;
        said += (said.empty() ? "" : "; ") + k;
      }
      if (what.empty()) {
        auto ex = kExceptions.find(name);
        if (ex == kExceptions.end())
          ADD_FAILURE() << "dead: " << w.path << " (" << w.kind << ")";
        else
          said = "(exception) " + ex->second;
      }
      table << "| " << scene().name << " | " << state << " | " << w.path << " | " << w.kind << " | "
            << said << " |\n";
    }
  }
  if (const char* out = std::getenv("SWEEP_TABLE")) {
    std::ofstream f(std::string(out) + "-" + std::to_string(std::get<0>(GetParam())) + "-" +
                    std::to_string(static_cast<int>(res().w)) + (res().small ? "-small" : "") +
                    ".md");
    f << table.str();
  }
}

const Resolution k720{1280.f, 720.f};
const Resolution k1080{1920.f, 1080.f};
const Resolution k720Small{1280.f, 720.f, true};

std::string sweepName(const ::testing::TestParamInfo<std::tuple<int, Resolution>>& info) {
  const char* names[] = {"CareerLevel1", "FlyingLevel", "Arena"};
  return std::string(names[std::get<0>(info.param)]) + "At" +
         std::to_string(static_cast<int>(std::get<1>(info.param).w)) +
         (std::get<1>(info.param).small ? "SmallButtons" : "");
}

INSTANTIATE_TEST_SUITE_P(Levels, ScreenSweep,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values(k720, k1080, k720Small)),
                         sweepName);

}  // namespace
}  // namespace sptest
