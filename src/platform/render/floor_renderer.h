#pragma once
// The plainest drawing of a list of world-space triangles: one buffer made once, a shader of
// one line, one draw call, no sorting and no state changes. The render benchmark times it
// against the scene renderer on the same triangles: what is left above it is the renderer's
// own cost. Needs a current GL context.
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace sp::render {

class FloorRenderer {
 public:
  FloorRenderer();
  ~FloorRenderer();
  FloorRenderer(const FloorRenderer&) = delete;
  FloorRenderer& operator=(const FloorRenderer&) = delete;

  bool init(std::string& error);
  void setTriangles(const std::vector<Vec3>& corners);
  // Clears and draws into a w × h viewport.
  void draw(const Mat4& viewProj, int w, int h);

 private:
  unsigned program_ = 0, vao_ = 0, vbo_ = 0;
  int count_ = 0;
};

}  // namespace sp::render
