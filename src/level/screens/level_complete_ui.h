#pragma once
// The level-complete screen: each time it is shown, the level's score record is taken (which
// clears the counters) and its six numbers are typed out one after the other, each over 1 s of
// real time so they also run while the game stands still; a cash sound ends each one.
#include "platform/core/engine.h"
#include "platform/ui/text.h"

class LevelCompleteUI : public sp::Component {
  SP_COMPONENT(LevelCompleteUI)
 public:
  static constexpr double kTypeSeconds = 1.0;

  // The level's collected score, shown at once.
  sp::Ref<sp::Text> score{"score"};
  sp::Ref<sp::Text> drive{"drive"};
  sp::Ref<sp::Text> kills{"kills"};
  sp::Ref<sp::Text> drift{"drift"};
  sp::Ref<sp::Text> mayhem{"mayhem"};
  sp::Ref<sp::Text> fly{"fly"};
  sp::Ref<sp::Text> total{"total"};

  void NextLevelButtonPressed();
  void retryPressed();
  void continuePressed();
  void homeButtonPressed();

  bool presenting() const { return isRoutineRunning(presentation_); }

  void onEnabled() override;

 private:
  sp::Routine Present();
  sp::Routine TypeNumber(sp::Text* label, int value);
  sp::RoutineHandle presentation_;
};

// A countdown panel: "Showing Ad After: 3", 2, 1 at 1 s real-time steps, then the panel hides.
class LevelCompleteAdShowing : public sp::Component {
  SP_COMPONENT(LevelCompleteAdShowing)
 public:
  sp::Ref<sp::SceneObject> objButton{"objButton"};
  sp::Ref<sp::SceneObject> LevelComplete{"LevelComplete"};
  sp::Ref<sp::SceneObject> LevelAd{"LevelAd"};
  sp::Ref<sp::Text> showText{"showText"};

  void StartCountdown();

 private:
  sp::Routine Countdown();
};
