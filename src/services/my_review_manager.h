#pragma once
// Asks the store to show its rating dialog: on the 2nd, 4th and 8th launch, and whenever a
// level calls ShowTheReview. Placed in the first scene; survives every load.
#include "platform/core/engine.h"

class MyReviewManager : public sp::Component {
  SP_COMPONENT(MyReviewManager)
 public:
  static MyReviewManager* instance();

  void ShowTheReview();
  sp::Routine StartTheReview();

  void onCreate() override;
  void onStart() override;
};
