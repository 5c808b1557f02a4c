#pragma once
// The career level screen: one button per level, locked ones not clickable, completed ones with
// their stars; a level button starts that level.
#include <string>
#include <vector>

#include "career/level_details.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class LevelUIButton : public sp::Component {
  SP_COMPONENT(LevelUIButton)
 public:
  sp::Ref<sp::Image> lvlSpriteImage{"lvlSpriteImage"};
  sp::Ref<sp::SceneObject> lvlSelectedObject{"lvlSelectedObject"};
  sp::Ref<sp::SceneObject> lvlLockedObject{"lvlLockedObject"};
  sp::Ref<sp::SceneObject> levelStars{"levelStars"};
  sp::Ref<sp::Button> lvlButton{"lvlButton"};
  sp::Ref<sp::Text> lvlNumberText{"lvlNumberText"};

  void SetLevelUI(const LevelBasicInfo& levelInfo,
                  const std::shared_ptr<const sp::Sprite>& lvlSprite, int lvlNumber);
};

class LevelSelectionScript : public sp::Component {
  SP_COMPONENT(LevelSelectionScript)
 public:
  // Builds one level button (a LevelUIButton with its parts).
  sp::TemplateRef levelItemPrefab;
  sp::Ref<sp::SceneObject> levelsContainer{"levelsContainer"};
  std::vector<std::shared_ptr<const sp::Sprite>> levelSprites;
  sp::Ref<sp::SceneObject> previousScreen{"previousScreen"};
  sp::Ref<sp::SceneObject> loadingScreen{"loadingScreen"};
  sp::Ref<sp::Button> nextButton{"nextButton"};
  sp::Ref<sp::Button> backButton{"backButton"};
  int previousLevelNumber = 1;
  int selectedLevelNumber = 0;
  std::vector<sp::Ref<LevelUIButton>> instantiatedLevelsList;

  void LevelButtonClicked(LevelUIButton* lvlUIBtn, int levelNumber, bool takeToGameplay);
  void ButtonClicked(const std::string& buttonName);

  void onStart() override;

 private:
  void showMarker(int index, bool on);
};
