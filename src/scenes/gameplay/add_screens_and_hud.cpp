// The level's canvas: the playing HUD, pause, fail, health, rate-us and complete screens, the
// objective pop-up. Buttons reach the level manager when clicked (it is built after them).
#include "career/global_game_manager.h"
#include "level/manager/local_game_manager.h"
#include "level/manager/pause_key.h"
#include "level/screens/control_size.h"
#include "level/screens/level_complete_ui.h"
#include "level/screens/objective_manager.h"
#include "level/screens/screen_cover.h"
#include "level/screens/ui_manager.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "menus/main/settings_panel.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/gameplay/hud_widgets.h"

namespace scenes::gameplay {

namespace {

using sp::Vec2;
using sp::Vec4;

const Vec4 kScreenBack{0.04f, 0.06f, 0.12f, 0.86f};
const Vec4 kBlue{0.15f, 0.45f, 0.85f, 1.f};
const Vec4 kGreen{0.2f, 0.65f, 0.3f, 1.f};
const Vec4 kRed{0.8f, 0.22f, 0.2f, 1.f};
const Vec4 kGrey{0.35f, 0.37f, 0.42f, 1.f};
const Vec4 kGold{1.f, 0.82f, 0.2f, 1.f};

// A click that reaches the level manager's operation, if there is one then.
std::function<void()> toLevel(void (LocalGameManager::*op)()) {
  // Only the member pointer is captured; the manager is looked up at each click. Buttons can thus
  // be built before the manager exists, and a click without one does nothing.
  return [op] {
    if (auto* m = LocalGameManager::instance()) (m->*op)();
  };
}

// Builds a titled panel that starts hidden; the caller adds its buttons and hands it to the
// UIManager. The title is placed from the panel's height: 420 puts it at y = 160, and 580 at y =
// 240. Its width leaves 20 px on either side.
sp::SceneObject& screen(sp::SceneObject& canvas, const std::string& name, const std::string& title,
                        Vec2 size = {620.f, 420.f}, Vec2 centre = {0.f, 0.f}) {
  auto& p = hud::panel(canvas, name, centre, size, kScreenBack);
  hud::label(p, "Title", title, {0.f, size.y * 0.5f - 50.f}, {size.x - 40.f, 60.f}, 40, kGold);
  p.setActive(false);
  return p;
}

}  // namespace

void addScreensAndHud(GameplayContext& ctx) {
  auto& canvas = ctx.scene.createObject("GameplayCanvas");
  canvas.addComponent<sp::Canvas>();
  canvas.addComponent<sp::UiRect>(1280.f, 720.f);
  ctx.hudCanvas = &canvas;
  auto& ui = canvas.addComponent<UIManager>();
  ctx.uiManager = &ui;

  // The playing HUD.
  auto& hudPanel = hud::panel(canvas, "GamePlayPanel", {0.f, 0.f}, {1280.f, 720.f}, {0, 0, 0, 0});
  ctx.gameplayPanel = &hudPanel;
  ui.gamePlay = &hudPanel;
  auto& scoreUI =
      hud::panel(hudPanel, "ScoreUI", {0.f, 245.f}, {300.f, 56.f}, Vec4(0.f, 0.f, 0.f, 0.45f));
  hud::label(scoreUI, "ScoreCaption", "SCORE", {-95.f, 0.f}, {100.f, 40.f}, 20, kGold);
  hud::label(scoreUI, "InGameScoreText", "0 / 0", {45.f, 0.f}, {180.f, 44.f}, 30);
  hud::label(hudPanel, "HealthCaption", "HEALTH", {-470.f, 285.f}, {110.f, 30.f}, 18, kGold);
  hud::bar(hudPanel, "HealthBar", {-320.f, 285.f}, {220.f, 22.f}, kGreen);
  // Right of the score, clear of the countdown under it and of the minimap.
  auto& killed =
      hud::label(hudPanel, "EnemyKilledText", "", {250.f, 245.f}, {160.f, 50.f}, 34, kGold);
  killed.object().setActive(false);
  auto& pickupImg = hud::panel(hudPanel, "PickupImage", {0.f, 80.f}, {56.f, 56.f}, kGold);
  pickupImg.setActive(false);
  // Between the permanent title bar (slim in levels) and the coins panel.
  hud::button(hudPanel, "PauseButton", "II", {-590.f, 283.f}, {56.f, 56.f}, kGrey,
              toLevel(&LocalGameManager::OnPause));
  hud::button(hudPanel, "HealthButton", "+", {-180.f, 285.f}, {44.f, 44.f}, kRed, [] {
    if (auto* u = UIManager::instance()) u->UIHandler(UIState::rewardedVideo);
    sp::engine().time().setTimeScale(LocalGameManager::kNearZeroTimeScale);
  });
  auto& projectile = hud::button(hudPanel, "carProjectileButton", "MISSILE", {560.f, -150.f},
                                 {120.f, 70.f}, kRed, toLevel(&LocalGameManager::ShootCarLauncher));
  projectile.object().setActive(false);
  auto& openWings =
      hud::button(hudPanel, "openWingsButton", "WINGS", {560.f, -60.f}, {120.f, 60.f}, kBlue);
  openWings.object().setActive(false);
  auto& closeWings =
      hud::button(hudPanel, "closeWingsButton", "FOLD", {560.f, -60.f}, {120.f, 60.f}, kBlue);
  closeWings.object().setActive(false);
  // Coins and gems of the player, counting up as pickups pay out.
  auto& wallet = hud::panel(hudPanel, "CoinsAndGems", {-460.f, 222.f}, {260.f, 56.f},
                            Vec4(0.f, 0.f, 0.f, 0.45f));
  auto& coinsGems = wallet.addComponent<CoinsAndGemsUI>();
  hud::panel(wallet, "CoinIcon", {-110.f, 0.f}, {26.f, 26.f}, kGold);
  coinsGems.coinsText = &hud::label(wallet, "CoinsText", "0", {-55.f, 0.f}, {90.f, 40.f}, 24);
  hud::panel(wallet, "GemIcon", {20.f, 0.f}, {24.f, 24.f}, Vec4(0.3f, 0.85f, 1.f, 1.f));
  coinsGems.gemsText = &hud::label(wallet, "GemsText", "0", {75.f, 0.f}, {90.f, 40.f}, 24);
  canvas.addComponent<PauseKey>();
  auto& controls = hudPanel.createChild("Controls");
  controls.addComponent<sp::UiRect>(1280.f, 720.f);
  ctx.controls = &controls;
  auto& sizes = canvas.addComponent<ControlSize>();
  sizes.controls = &controls;
  sizes.buttons.emplace_back(&projectile.object());
  // The first career level tells a player at a keyboard where the keys are.
  if (auto* root = GlobalGameManager::Instance();
      root && root->levelDetails && root->levelDetails->selectedLevelNumer == 0 &&
      root->levelDetails->selectedModeType == SelectedModeType::CAREER) {
    auto& hint = hud::label(hudPanel, "ControlsHint", "F1: controls", {-500.f, 172.f},
                            {200.f, 30.f}, 20, kGold);
    hint.object().setActive(false);
    sizes.keyboardHints.emplace_back(&hint.object());
  }

  // Pause.
  // Taller downward only, for SETTINGS: the other buttons keep their places on the screen, so
  // a pad's focus walks them as before.
  auto& pause = screen(canvas, "PausePanel", "PAUSED", {620.f, 500.f}, {0.f, -40.f});
  hud::button(pause, "ResumeButton", "RESUME", {0.f, 80.f}, {260.f, 64.f}, kGreen,
              toLevel(&LocalGameManager::OnResume));
  hud::button(pause, "RetryButton", "RETRY", {0.f, 0.f}, {260.f, 64.f}, kBlue,
              toLevel(&LocalGameManager::Reset));
  hud::button(pause, "HomeButton", "HOME", {0.f, -80.f}, {260.f, 64.f}, kGrey,
              toLevel(&LocalGameManager::OnBack));
  // The menu's settings screen, on the permanent canvas over the paused level.
  hud::button(pause, "SettingsButton", "SETTINGS", {0.f, -160.f}, {260.f, 64.f}, kGrey, [] {
    if (auto* settings = SettingsPanel::instance()) settings->open();
  });
  ui.pause = &pause;

  // Fail.
  auto& fail = screen(canvas, "LevelFailPanel", "LEVEL FAILED");
  hud::button(fail, "ReviveButton", "WATCH VIDEO TO REVIVE", {0.f, 40.f}, {360.f, 64.f}, kGreen,
              toLevel(&LocalGameManager::OnWacthVideo));
  hud::button(fail, "RetryButton", "RETRY", {0.f, -40.f}, {260.f, 64.f}, kBlue,
              toLevel(&LocalGameManager::OnClose));
  hud::button(fail, "HomeButton", "HOME", {0.f, -120.f}, {260.f, 64.f}, kGrey,
              toLevel(&LocalGameManager::OnBack));
  fail.addComponent<ReviveOfferScreen>();
  ui.levelFail = &fail;

  // Health pop-up.
  auto& health = screen(canvas, "RewardedVideoPanel", "HEALTH UP", {560.f, 340.f});
  hud::label(health, "Offer", "Watch a video to refill your health.", {0.f, 30.f}, {500.f, 50.f},
             24);
  hud::button(health, "WatchButton", "WATCH VIDEO", {0.f, -40.f}, {300.f, 64.f}, kGreen,
              toLevel(&LocalGameManager::EdgeOnWacthVideo));
  hud::button(health, "CloseButton", "NO THANKS", {0.f, -115.f}, {260.f, 56.f}, kGrey,
              toLevel(&LocalGameManager::OnCloseHealthUp));
  health.addComponent<ReviveOfferScreen>();
  ui.rewardedVideo = &health;

  // Rate us.
  auto& rate = screen(canvas, "RateUsPanel", "ENJOYING THE GAME?", {560.f, 340.f});
  hud::button(rate, "RateButton", "RATE US", {0.f, -10.f}, {260.f, 64.f}, kGreen,
              toLevel(&LocalGameManager::OnRateUS));
  hud::button(rate, "LaterButton", "LATER", {0.f, -90.f}, {260.f, 56.f}, kGrey,
              toLevel(&LocalGameManager::OnLater));
  ui.rateUsPanel = &rate;

  // Level complete: tall, so it stands lower, clear of the title bar and its power bar.
  auto& complete =
      screen(canvas, "LevelCompletePanel", "LEVEL COMPLETE", {700.f, 580.f}, {0.f, -55.f});
  auto& lcui = complete.addComponent<LevelCompleteUI>();
  const char* rows[] = {"SCORE", "DRIVE", "KILLS", "DRIFT", "MAYHEM", "FLY", "TOTAL"};
  sp::Ref<sp::Text>* fields[] = {&lcui.score,  &lcui.drive, &lcui.kills, &lcui.drift,
                                 &lcui.mayhem, &lcui.fly,   &lcui.total};
  for (int i = 0; i < 7; ++i) {
    const float y = 175.f - 40.f * i;
    hud::label(complete, std::string(rows[i]) + "Caption", rows[i], {-110.f, y}, {200.f, 40.f}, 26,
               kGold);
    *fields[i] =
        &hud::label(complete, std::string(rows[i]) + "Value", "", {110.f, y}, {200.f, 36.f}, 28);
  }
  hud::label(complete, "CompleteCoinsText", "0", {0.f, -110.f}, {300.f, 40.f}, 28, kGold);
  auto completeUi = [](void (LevelCompleteUI::*op)()) {
    return [op] {
      if (auto* u = UIManager::instance())
        if (auto* c = u->levelComplete.get())
          if (auto* l = c->getComponent<LevelCompleteUI>()) (l->*op)();
    };
  };
  hud::button(complete, "NextButton", "NEXT", {-240.f, -185.f}, {140.f, 60.f}, kGreen,
              completeUi(&LevelCompleteUI::NextLevelButtonPressed));
  hud::button(complete, "RetryButton", "RETRY", {-80.f, -185.f}, {140.f, 60.f}, kBlue,
              completeUi(&LevelCompleteUI::retryPressed));
  hud::button(complete, "ContinueButton", "CONTINUE", {80.f, -185.f}, {140.f, 60.f}, kGrey,
              completeUi(&LevelCompleteUI::continuePressed));
  hud::button(complete, "HomeButton", "HOME", {240.f, -185.f}, {140.f, 60.f}, kGrey,
              completeUi(&LevelCompleteUI::homeButtonPressed));
  hud::button(complete, "DoubleRewardButton", "x2 COINS", {0.f, -255.f}, {200.f, 50.f}, kGold,
              toLevel(&LocalGameManager::DoubleRewardPressed));
  ui.levelComplete = &complete;
  ui.levelCompleteVideoPane = &complete;

  auto& powerUp = screen(canvas, "InitialPowerUpPanel", "POWER UP", {500.f, 300.f});
  hud::button(powerUp, "YesButton", "YES", {-90.f, -60.f}, {150.f, 60.f}, kGreen, [] {
    if (auto* u = UIManager::instance()) u->powerupYesPressed();
  });
  hud::button(powerUp, "NoButton", "NO", {90.f, -60.f}, {150.f, 60.f}, kGrey, [] {
    if (auto* u = UIManager::instance()) u->powerUpClosePressed();
  });
  ui.inititalPowerUpPanel = &powerUp;

  // The objective pop-up, over the HUD at the start.
  auto& objectiveObj = canvas.createChild("ObjectiveManager");
  auto& objective = objectiveObj.addComponent<ObjectiveManager>();
  auto& objPanel = hud::panel(canvas, "ObjectivePanel", {0.f, 20.f}, {720.f, 300.f}, kScreenBack);
  objective.missionStatement = &hud::label(objPanel, "MissionStatement", "OBJECTIVE", {0.f, 100.f},
                                           {660.f, 50.f}, 34, kGold);
  objective.txt = &hud::label(objPanel, "ObjectiveText", "", {0.f, 20.f}, {660.f, 100.f}, 24);
  hud::label(objPanel, "ScoreObjectiveText", "", {0.f, -52.f}, {400.f, 36.f}, 26, kGold);
  objective.objectiveOKButton =
      &hud::button(objPanel, "ObjectiveOkButton", "OK", {0.f, -100.f}, {180.f, 60.f}, kGreen);
  objective.panel = &objPanel;
  ctx.objective = &objective;
  canvas.addComponent<ScreenCover>().closed.emplace_back(&objPanel);
}

}  // namespace scenes::gameplay
