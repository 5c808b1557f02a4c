#pragma once
// Places the active children of a container in a grid of equal cells, row by row from the
// top-left corner (a single row when columns is 0). Runs when asked and after every frame's
// updates, so buttons parented into the container at run time find their places.
#include "platform/core/engine.h"

namespace sp {

class GridLayout : public Component {
  SP_COMPONENT(GridLayout)
 public:
  // Reference units.
  Vec2 cellSize{100.f, 100.f};
  Vec2 spacing{0.f, 0.f};
  float paddingLeft = 0.f, paddingTop = 0.f;
  int columns = 0;
  // Sets each cell's rectangle to the cell size.
  bool resizeChildren = true;

  void layoutNow();
  void onPostUpdate() override { layoutNow(); }
  void onEnabled() override { layoutNow(); }
};

}  // namespace sp
