// The playing screen's answers to the player (level/screens/level_feedback.h): the fail
// screen's reason, the win banner, the hurt flash and threat marker, the pickup's flight into
// its counter. Built after the level manager, whose HUD references it sets.
#include "level/manager/local_game_manager.h"
#include "level/screens/level_feedback.h"
#include "level/screens/ui_manager.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/gameplay/hud_widgets.h"

namespace scenes::gameplay {

namespace {
const sp::Vec4 kFeedbackGold{1.f, 0.82f, 0.2f, 1.f};
}  // namespace

void addFeedbackHud(GameplayContext& ctx) {
  sp::SceneObject* canvas = ctx.hudCanvas;
  sp::SceneObject* hudPanel = ctx.gameplayPanel;
  if (!canvas || !hudPanel) return;

  // Why the level failed, under the fail screen's title.
  if (UIManager* ui = ctx.uiManager)
    if (sp::SceneObject* fail = ui->levelFail.get()) {
      auto& reason = hud::label(*fail, "ReasonText", "", {0.f, 105.f}, {560.f, 40.f}, 28);
      fail->addComponent<FailReasonText>().text = &reason;
    }

  // Hurt: a red wash over the view (under the controls) and a bracket toward the threat.
  auto& hurtObj = hudPanel->createChild("HurtFeedback");
  hurtObj.addComponent<sp::UiRect>(1280.f, 720.f);
  hurtObj.transform().setSiblingIndex(0);
  auto& hurt = hurtObj.addComponent<HurtFeedback>();
  auto& flash = hud::panel(hurtObj, "HurtFlash", {0.f, 0.f}, {1280.f, 720.f},
                           sp::Vec4(0.85f, 0.05f, 0.03f, 0.35f));
  flash.getComponent<sp::Image>()->raycastTarget = false;
  flash.setActive(false);
  hurt.flash = flash.getComponent<sp::Image>();
  auto& marker = hud::panel(hurtObj, "ThreatMarker", {0.f, 220.f}, {150.f, 22.f},
                            sp::Vec4(1.f, 0.2f, 0.05f, 1.f));
  marker.getComponent<sp::Image>()->raycastTarget = false;
  marker.setActive(false);
  hurt.marker = &marker;

  // The win banner, over the street while the level celebrates.
  auto& banner = hud::panel(*canvas, "WinBanner", {0.f, 120.f}, {760.f, 150.f},
                            sp::Vec4(0.04f, 0.06f, 0.12f, 0.8f));
  banner.getComponent<sp::Image>()->raycastTarget = false;
  hud::label(banner, "BannerTitle", "LEVEL COMPLETE!", {0.f, 18.f}, {720.f, 80.f}, 56,
             kFeedbackGold);
  hud::label(banner, "BannerLine", "Well done, officer", {0.f, -45.f}, {720.f, 40.f}, 26);
  banner.addComponent<WinBanner>();
  banner.setActive(false);

  // The pickup's icon flies into the coins counter, which bounces.
  if (LocalGameManager* m = ctx.levelManager) {
    m->newUI.celebrationObjects.emplace_back(&banner);
    m->newUI.coinsSpriteColor = kFeedbackGold;
    m->newUI.gemSpriteColor = sp::Vec4(0.3f, 0.85f, 1.f, 1.f);
    sp::Image* icon = m->newUI.pickupImage.get();
    sp::SceneObject* wallet = hudPanel->findChild("CoinsAndGems");
    if (icon && wallet) {
      auto& pop = icon->object().addComponent<PickupPop>();
      pop.counter = wallet->getComponent<sp::UiRect>();
      pop.bounceOnArrival = &wallet->addComponent<CounterBounce>();
    }
  }
}

}  // namespace scenes::gameplay
