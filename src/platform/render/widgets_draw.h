#pragma once
// Draws the widget layer's draw list (every canvas in sort order) with a UiPainter.
#include <functional>

namespace sp {
class Engine;
}

namespace sp::render {

class UiPainter;
class SceneRenderer;

// Window size in pixels; canvases are laid out on the same pixels (origin bottom-left).
void drawWidgets(Engine& engine, UiPainter& painter, SceneRenderer& textures, int width,
                 int height);

}  // namespace sp::render
