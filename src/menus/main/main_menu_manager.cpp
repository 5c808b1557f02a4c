#include "menus/main/main_menu_manager.h"

#include "audio/sound_manager.h"
#include "career/constants.h"
#include "platform/input/input.h"

namespace {
void clickSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->EffectsSounds(sound->buttonSound);
}
bool showing(const sp::Ref<sp::SceneObject>& o) {
  return o && o->activeSelf();
}
}  // namespace

void MainMenuManager::onStart() {
  if (SoundManager* sound = SoundManager::Instance()) sound->CityBgSound(sound->mmSound, false);
}

void MainMenuManager::onUpdate() {
  if (!showing(exitPanel) && sp::input().keyDown(sp::Key::Escape) && exitPanel)
    exitPanel->setActive(true);
}

void MainMenuManager::OnExit() {
  if (showing(exitPanel) || !exitPanel) return;
  exitPanel->setActive(true);
  clickSound();
}

void MainMenuManager::Stay() {
  if (!showing(exitPanel)) return;
  exitPanel->setActive(false);
  clickSound();
}

void MainMenuManager::Leave() {
  engine().app().requestQuit();
}

void MainMenuManager::OnPlay() {
  clickSound();
  engine().loadScene(GlobalStringsContainer::GAMEPLAY);
  if (loadingPanel) loadingPanel->setActive(true);
}

void MainMenuManager::OnMoreApps() {
  engine().app().openAddress(GlobalStringsContainer::MOREAPPS());
  clickSound();
}

void MainMenuManager::RateUs() {
  engine().app().openAddress(GlobalStringsContainer::RATEUS());
  clickSound();
}
