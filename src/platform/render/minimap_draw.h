#pragma once
// Draws every active minimap from its markers: on its own widget rectangle when it has one,
// else in the top-right corner.
namespace sp {
class Engine;
}

namespace sp::render {

class UiPainter;

void drawMinimaps(Engine& engine, UiPainter& painter, int width, int height);

}  // namespace sp::render
