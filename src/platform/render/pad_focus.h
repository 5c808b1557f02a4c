#pragma once
// Menus with a game controller or the keyboard: on a screen where none of the controls table's
// widgets can be tapped (a menu, a pause or end panel, a dialog), the d-pad, the left stick or
// the arrow keys move a focus between the buttons a tap could reach, Tab walks them in reading
// order, and the controller's South button or Return presses the focused one, as a finger
// would. The focus starts on the button nearest the screen's centre. A pop-up in the middle of
// the screen over a running game is a menu too.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/ui/ui_rect.h"

namespace sp {
class Engine;
class SceneObject;
}  // namespace sp

namespace sp::render {

class PadFocus {
 public:
  explicit PadFocus(Engine& engine) : engine_(engine) {}

  // The focused button, kept while a tap could still reach it; else the last one focused that
  // can be reached again (back on the screen that opened another, the button that opened it);
  // else the default one; null when the screen has none.
  SceneObject* focused();
  // To the nearest reachable button whose centre lies within 60 degrees of `direction` (y up);
  // false when there is none that way.
  bool move(Vec2 direction);
  // To the next reachable button in reading order (rows from the top, each from the left), or
  // the one before; round from the last to the first.
  bool step(bool forward);
  // A button focused or pressed: the focus comes back to it when its screen does.
  void remember(SceneObject* o);
  // A pop-up in the middle of the screen holding buttons (over a running game, as the
  // objective is): its panel, else null. While one is up the focus keeps to it.
  SceneObject* dialog() const;

  struct Target {
    SceneObject* object;
    Vec2 centre;
  };

 private:
  std::vector<Target> targets() const;
  Engine& engine_;
  Ref<SceneObject> focus_;
  // Focused before, the latest last; by path too, for the same button in a scene loaded again.
  std::vector<std::pair<Ref<SceneObject>, std::string>> earlier_;
};

}  // namespace sp::render
