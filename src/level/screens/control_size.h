#pragma once
// The forms' on-screen buttons at two sizes: large for fingers, smaller in a window played with
// keys and a mouse, where they would only cover the road. Each button shrinks toward the screen
// edges it stands near (the left and right columns to their sides, the bottom row to the
// bottom), so rows stay rows and nothing comes to overlap. Setting "ui.controlSize": "auto"
// (small in a window until a finger touches the screen), "small" or "large".
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/layout_snapshot.h"

class ControlSize : public sp::Component {
  SP_COMPONENT(ControlSize)
 public:
  static constexpr float kSmall = 0.72f;
  // Its children are the forms' groups (full-screen, centred) whose buttons and sticks are
  // sized; `buttons` are single ones beside them.
  sp::Ref<sp::SceneObject> controls{"controls"};
  std::vector<sp::Ref<sp::SceneObject>> buttons;
  // Shown only with the small buttons, for a player with a keyboard (the first level's "F1:
  // controls").
  std::vector<sp::Ref<sp::SceneObject>> keyboardHints;

  bool small() const;
  // Where a widget placed at `place` (reference units from the screen's centre) stands at
  // share `k` of its size.
  static sp::Vec2 placeAt(sp::Vec2 place, float k);

  void onStart() override;
  void onUpdate() override;

 private:
  void apply(bool small);
  std::vector<sp::LayoutSnapshot> layouts_;
  int shown_ = -1;  // -1 not yet, 0 large, 1 small
};
