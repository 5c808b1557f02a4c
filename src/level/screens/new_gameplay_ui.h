#pragma once
// References to the HUD widgets the level manager writes, set by the scene.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/packages/touch_controls.h"
#include "platform/ui/button.h"
#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

struct NewGameplayUI {
  sp::Ref<sp::Text> uicoinstext{"uicoinstext"};
  sp::Ref<sp::Text> completecoinstext{"completecoinstext"};
  sp::Ref<sp::Text> scoreObjectiveText{"scoreObjectiveText"};
  sp::Ref<sp::Text> timeLeftText{"timeLeftText"};
  sp::Ref<sp::Text> inGameScoreText{"inGameScoreText"};
  sp::Ref<sp::Text> enemyKilledText{"enemyKilledText"};
  std::string careerModeObjective;
  std::string survivalModeObjective;
  sp::Ref<sp::Image> healthImage{"healthImage"};
  sp::Ref<sp::Image> pickupImage{"pickupImage"};
  std::shared_ptr<const sp::Sprite> coinSprite;
  std::shared_ptr<const sp::Sprite> gemSprite;
  sp::Ref<sp::Button> DoubleReward{"DoubleReward"};
  // The fail screen's revive offer: shown only where a completed video revives.
  sp::Ref<sp::Button> reviveButton{"reviveButton"};
  sp::Ref<sp::Button> objectiveOkButton{"objectiveOkButton"};
  sp::Ref<sp::Button> openWingsButton{"openWingsButton"};
  sp::Ref<sp::Button> closeWingsButton{"closeWingsButton"};
  sp::Ref<sp::GasButton> gasButton{"gasButton"};
  sp::Ref<sp::SceneObject> scoreUI{"scoreUI"};
  sp::Ref<sp::SceneObject> carProjectileButton{"carProjectileButton"};
  sp::Ref<sp::SceneObject> robotAIContainer{"robotAIContainer"};
  sp::Ref<sp::SceneObject> defaultGameplayUI{"defaultGameplayUI"};
  std::vector<sp::Ref<sp::SceneObject>> allAIContainers;
  sp::Vec4 coinsSpriteColor = sp::Color::white();
  sp::Vec4 gemSpriteColor = sp::Color::white();
  std::vector<sp::Ref<sp::SceneObject>> celebrationObjects;

  // Activates every live entry of celebrationObjects.
  void EnableLevelCompleteCelebrationObjects();
  // Hides the HUD root, then every live entry of allAIContainers.
  void DisableAllAIContainers();
};
