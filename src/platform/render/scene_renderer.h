#pragma once
// Draws a SceneView with OpenGL 3.3: the items outside the view volume (or lost in the fog)
// culled, the opaque ones batched per shape, detail level and texture (instanced) and drawn
// front to back, the sky on the pixels left, then the see-through items. Needs a current GL
// context.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/scene_view.h"

namespace sp::render {

struct RenderStats {
  int items = 0;  // handed in
  int drawn = 0;  // left after culling
  int drawCalls = 0;
  int triangles = 0;
  float scale = 1.f;  // of the 3D view's resolution
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init(std::string& error);
  // Clears the frame and draws the view into a viewport of w × h pixels; the 3D view at
  // `scale` of that resolution (kMinScale to 1), stretched over the viewport.
  void draw(const SceneView& view, int w, int h, float scale = 1.f);
  static constexpr float kMinScale = 0.25f;
  const RenderStats& stats() const { return stats_; }
  // The world-space triangles (three corners each) the last draw drew, for the benchmark's
  // floor; valid while the drawn view is.
  void drawnTriangles(std::vector<Vec3>& out) const;
  // The GL texture of an image (made or refreshed on first use); 0 for an empty image.
  unsigned textureFor(const TextureImage& image);

 private:
  void warmUp();
  struct State;
  std::unique_ptr<State> s_;
  RenderStats stats_;
};

}  // namespace sp::render
