#pragma once
// Draws the widget layer's draw list (every canvas in sort order) with a UiPainter.
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace sp {
class Engine;
}

namespace sp::render {

class UiPainter;
class SceneRenderer;

// One widget as drawn: window pixels with the origin at the top left.
struct DrawnWidget {
  std::string path;
  std::string kind;  // "image", "rawImage", "text"
  Vec4 rect{0.f};    // x, y, width, height
  Vec4 colour{0.f};
  float fill = 1.f;  // filled images: the fraction shown
  std::string text;  // labels: the words shown
};

// Window size in pixels; canvases are laid out on the same pixels (origin bottom-left).
// `drawn`, when given, receives every widget drawn.
void drawWidgets(Engine& engine, UiPainter& painter, SceneRenderer& textures, int width, int height,
                 std::vector<DrawnWidget>* drawn = nullptr);

}  // namespace sp::render
