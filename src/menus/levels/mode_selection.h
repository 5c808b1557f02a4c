#pragma once
// The mode screen: career, survival or mission. Survival starts locked; it is bought with
// gems on its unlock panel, or opened for a day by a watched video.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

enum class ModeBtnType {
  CAREER = 0,
  SURVIVAL = 1,
  MISSION = 2,
  NEXT = 3,
  BACK = 4,
  BUYSURVIVAL = 6,
  DONTBUY = 7
};

class ModeButton : public sp::Component {
  SP_COMPONENT(ModeButton)
 public:
  sp::Ref<sp::SceneObject> selectedStateImage{"selectedStateImage"};
  ModeBtnType modeType = ModeBtnType::CAREER;
};

class ModeSelection : public sp::Component {
  SP_COMPONENT(ModeSelection)
 public:
  std::vector<sp::Ref<ModeButton>> modeButtons;
  sp::Ref<sp::SceneObject> previousScreen{"previousScreen"};
  sp::Ref<sp::SceneObject> nextScreen{"nextScreen"};
  sp::Ref<sp::SceneObject> loadingScreen{"loadingScreen"};
  sp::Ref<sp::SceneObject> UnlockModePanel{"UnlockModePanel"};
  sp::Ref<sp::SceneObject> survivalLock{"survivalLock"};
  std::vector<sp::Ref<sp::SceneObject>> survivalObjects;
  sp::Ref<sp::SceneObject> watchVideo{"watchVideo"};
  sp::Ref<sp::Text> unlockModeText{"unlockModeText"};
  std::string survivalModePref = "SurvivalLocked";

  static constexpr const char* kSurvivalLocked = "SurvivalLocked";
  static constexpr int kSurvivalPrice = 200;

  void ModeButtonClicked(ModeBtnType modeBtnType, bool loadNextScreenOnClick);
  void NextButtonClicked();
  void OnClickSurvivalMode();
  void UnlockSurvivalMode();
  void UpdateUnlockedUI();
  ModeButton* GetModeButtonByType(ModeBtnType btnType) const;
  // Survival is open: bought, or within a timed unlock.
  bool survivalOpen() const;

  void onStart() override;
  void onEnabled() override;
};

// Opens a mode for a day after a watched video; re-tested every second while it lives.
class ModeUnlocker : public sp::Component {
  SP_COMPONENT(ModeUnlocker)
 public:
  static ModeUnlocker* instance();

  std::string miniGameName = "iron";
  bool isGameUnlocked = false;
  bool isOneTimeUnlocked = false;
  sp::Ref<sp::SceneObject> videoBtn{"videoBtn"};
  // The guarded mode's tile says whether it is open, and for how long.
  sp::Ref<sp::Text> lockCaption{"lockCaption"};
  sp::ActionList<> OnClickWhenUnlocked;

  // The moment (seconds since the epoch, UTC) the tests read; the calendar's by default.
  std::function<std::int64_t()> clock;

  static constexpr std::int64_t kUnlockSeconds = 24 * 60 * 60;

  void OnUnlockMiniGame();
  void OnTapMiniGame();
  bool isMiniGameUnlocked() const;
  void CheckTimerRout();
  // Asks for the unlock video; its completion unlocks (no reward code: it is only ours).
  void WatchVideo();
  std::string prefKey() const { return "Mode_" + miniGameName; }

  void onCreate() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  std::int64_t now() const;
  void showState();
  void videoCompleted();
  bool awaitingVideo_ = false;
};
