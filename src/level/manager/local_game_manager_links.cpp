// The level manager's calls into systems that other parts of the game build (missions, the
// interstitial and level timers, weapons, flight, the promotion panel, the review prompt, the
// coins display). Each owner replaces its function's body with the real call.
#include "career/constants.h"
#include "combat/weapons/custom_weapon_controller.h"
#include "forms/flight/flight_system.h"
#include "level/manager/local_game_manager.h"
#include "level/manager/timerscript.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "missions/mega_mission_manager.h"
#include "platform/packages/car_controller.h"
#include "services/custom_ads_manager.h"
#include "services/my_review_manager.h"
#include "services/x_promotion.h"

void LocalGameManager::startMissionGroup(const std::string& missionType) {
  auto* mega = MegaMissionManager::megaMission();
  if (!mega) {
    sp::log::debug("LocalGameManager: no mission system; \"", missionType, "\" group not started");
    return;
  }
  sp::Ref<LocalGameManager> self(this);
  mega->StartMission(
      [self] {
        if (auto* m = self.get()) m->OnComplete();
      },
      missionType);
}

void LocalGameManager::setInterstitialTimer(bool running) {
  if (auto* t = timerscript::instance()) t->changeTime(running);
}

void LocalGameManager::setLevelTimer(bool running) {
  sp::log::debug("LocalGameManager: no level timer to ", running ? "start" : "stop");
}

void LocalGameManager::startPromotionRoutine() {
  if (auto* x = XPromotion::instance()) x->CallRoutine();
}

bool LocalGameManager::offerPromotionPanel() {
  auto* x = XPromotion::instance();
  if (!x) return false;
  // The panel hands over to the complete screen through its own notice (UIManager hears it).
  x->showPanel();
  return true;
}

void LocalGameManager::requestReview() {
  if (auto* r = MyReviewManager::instance()) r->ShowTheReview();
}

void LocalGameManager::openStorePage() {
  engine().app().openAddress(GlobalStringsContainer::RATEUS());
}

void LocalGameManager::showRewardedVideo() {
  CustomAdsManager::ShowRewardedVideo();
}

int LocalGameManager::levelCoins() {
  return CoinsAndGemsUI::tempCoins();
}

void LocalGameManager::refreshCoinsDisplay() {
  if (auto* c = CoinsAndGemsUI::instance()) c->RefreshCoinGerms();
}

void LocalGameManager::carLaunchBullets(bool shoot) {
  if (!carWeapons && activeCar)
    carWeapons = activeCar->object().getComponentInChildren<CustomWeaponController>(true);
  if (auto* w = carWeapons.get()) w->launchBullets = shoot;
}

void LocalGameManager::carThrowFireball() {
  if (!carWeapons && activeCar)
    carWeapons = activeCar->object().getComponentInChildren<CustomWeaponController>(true);
  if (auto* w = carWeapons.get()) w->ThrowFireball();
}

void LocalGameManager::flyingLaunchBullets(bool shoot) {
  if (!flyingCarWeapons && activeFlyingCar)
    flyingCarWeapons =
        activeFlyingCar->object().getComponentInChildren<CustomWeaponController>(true);
  if (auto* w = flyingCarWeapons.get()) w->launchBullets = shoot;
}

void LocalGameManager::flyingThrowFireball() {
  if (!flyingCarWeapons && activeFlyingCar)
    flyingCarWeapons =
        activeFlyingCar->object().getComponentInChildren<CustomWeaponController>(true);
  if (auto* w = flyingCarWeapons.get()) w->ThrowFireball();
}

void LocalGameManager::unlockCarLauncher() {
  if (auto* b = newUI.carProjectileButton.get()) b->setActive(true);
  if (auto* w = carWeapons.get())
    if (auto* f = w->fireball.get()) f->object().setActive(true);
}

void LocalGameManager::lockCarLauncher() {
  if (auto* w = carWeapons.get())
    if (auto* f = w->fireball.get()) f->object().setActive(false);
}

void LocalGameManager::upgradeRobotMinigun(bool upgraded) {
  if (auto* w = robotWeapons.get()) w->UpgradeMiniGun(upgraded);
}

void LocalGameManager::openWingsOfFlight(bool open) {
  if (auto* f = engine().findObjectOfType<FlightSystem>())
    f->startRoutine(f->OpenWingsRoutine(open));
}
