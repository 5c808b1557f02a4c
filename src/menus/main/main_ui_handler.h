#pragma once
// The menu's screen controller: main menu, character selection (the two turntables) and the
// level thumbnails, with the exit dialog and the bonus notice.
#include <vector>

#include "menus/messaging/yelk_ui_holders.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"

class ModeSelection;
class YelkSelectorManager;

enum class MainUIState { MainMenu = 0, LevelSelect = 1, CharacterSelect = 2, Misc = 3 };
const char* mainUIStateName(MainUIState s);

class MainUIHandler : public sp::Component {
  SP_COMPONENT(MainUIHandler)
 public:
  static MainUIHandler* instance();

  MainUIState menuState = MainUIState::MainMenu;
  sp::Ref<ModeSelection> modeSelection{"modeSelection"};
  std::vector<sp::Ref<YelkSelectorManager>> selectorManager;
  sp::Ref<sp::SceneObject> mainMenuPanel{"mainMenuPanel"};
  sp::Ref<sp::SceneObject> characterSelectPanel{"characterSelectPanel"};
  sp::Ref<sp::SceneObject> characterGuns{"characterGuns"};
  sp::Ref<sp::SceneObject> exitPanel{"exitPanel"};
  sp::Ref<sp::SceneObject> rewardeVideoPanel{"rewardeVideoPanel"};
  sp::Ref<sp::SceneObject> BonusPanel{"BonusPanel"};
  std::vector<sp::Ref<UILevelSelectThumb>> allThumbs;
  sp::Ref<sp::ScrollView> scrollRect{"scrollRect"};
  float scrollOffset = 0.1f;
  int currentlySelectedThumb = 1;

  // Editor references no operation reads.
  bool isonrect = true;
  bool pannelempty = false;
  sp::Ref<sp::Image> levelRenderImage{"levelRenderImage"};
  std::vector<sp::Ref<sp::Image>> levelRenderImages;
  std::vector<sp::Ref<sp::Sprite>> levelRenderSprites;
  sp::Ref<sp::Button> unlockWithVideoButton{"unlockWithVideoButton"};
  sp::Ref<sp::Button> nextButton{"nextButton"};
  bool canUnlockWithVideo = false;
  sp::Ref<sp::SceneObject> scSnap{"scSnap"};
  sp::Ref<sp::SceneObject> BonusCharacter{"BonusCharacter"};
  int adCounter = 0;

  void showMainMenuPanel();
  void cspBackButtonPressed();
  void mmpPlayButtonPressed();
  void mmpRateUsPressed();
  void mmpMoreGamesPressed();
  void mmpMPrivacyPolicyPressed();
  void lspShowLevelSelectPanel();
  void lspOpenLevelSelectPanel();
  void lspNextLevelScrollPressed();
  void lspPreviousLevelScrollPressed();
  void lspNextButtonPressed();
  // A thumbnail tapped: an open one is chosen, a locked one says why it cannot be.
  void lspThumbnailPressed(int thumbIndex);
  void cspShowLevelSelectPanel();
  void cspNextButtonPressed(int weaponIndex, const std::string& weaponName);
  void lspUnlockWithVideoPressed();
  void OncompleteRewardVideo();
  void UnlockThisLevel();
  void UnlockSurvivalMode();
  void Exit();
  void OnYesExit();
  void OnOkDisable();
  void switchScreen();

  static constexpr const char* kCurrentSelectedLevel = "CurrentSelectedLevel";
  static constexpr const char* kBonus = "Bonus";

  void onCreate() override;
  void onStart() override;
  void onEnabled() override;
  void onDisabled() override;
  void onUpdate() override;

 private:
  void refreshThumbnailLocks();
  bool thumbnailLocked(int i) const;
  // The garage menu's main panel (or, without one, the menu's root) is what the player sees.
  bool mainPanelShowing() const;
};
