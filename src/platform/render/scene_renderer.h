#pragma once
// Draws a SceneView with OpenGL 3.3: sky, then the opaque items batched per shape and
// texture (instanced), then the see-through ones. Needs a current GL context.
#include <cstdint>
#include <memory>

#include "platform/render/scene_view.h"

namespace sp::render {

struct RenderStats {
  int items = 0;
  int drawCalls = 0;
  int triangles = 0;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init(std::string& error);
  // Clears the frame and draws the view into a viewport of w × h pixels.
  void draw(const SceneView& view, int w, int h);
  const RenderStats& stats() const { return stats_; }
  // The GL texture of an image (made or refreshed on first use); 0 for an empty image.
  unsigned textureFor(const TextureImage& image);

 private:
  struct State;
  std::unique_ptr<State> s_;
  RenderStats stats_;
};

}  // namespace sp::render
