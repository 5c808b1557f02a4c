#pragma once
// What one frame draws of the 3D scene, gathered from the scene-side rendering components.
// Plain data: the renderer reads it and owns nothing in it.
#include <cstdint>
#include <vector>

#include "platform/math/math.h"

namespace sp::render {

enum class Primitive : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad, Count };

// Pixels of a texture, RGBA8, row 0 at the top. `key` identifies the pixels for the GPU
// cache (same key, same pixels); `version` changes when the pixels do.
struct TextureImage {
  const void* key = nullptr;
  std::uint64_t version = 0;
  int width = 0;
  int height = 0;
  const std::uint8_t* rgba = nullptr;
};

struct DrawItem {
  Primitive primitive = Primitive::Box;
  Mat4 model{1.f};
  Vec4 colour{1.f};
  Vec3 emission{0.f};
  TextureImage texture;  // empty key: untextured
  Vec2 textureScale{1.f};
};

struct PointLight {
  Vec3 position{0.f};
  Vec3 colour{1.f};
  float intensity = 1.f;
  float range = 10.f;
};

struct CameraView {
  Vec3 position{0.f, 2.f, -10.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  float fovDegrees = 60.f;  // vertical
  float nearPlane = 0.3f;
  float farPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half height
  Vec4 backgroundColour{0.f, 0.f, 0.f, 1.f};
  bool drawSky = true;  // false: clear to the background colour
};

struct SceneView {
  bool hasCamera = false;  // nothing 3D is drawn without an enabled camera
  CameraView camera;
  Vec3 sunDirection{-0.4f, -1.f, 0.3f};  // the way the light travels
  Vec3 sunColour{1.f, 0.96f, 0.88f};
  float sunIntensity = 1.f;
  bool hasSun = true;
  Vec3 ambient{0.32f, 0.35f, 0.42f};
  Vec3 skyTop{0.30f, 0.50f, 0.82f};
  Vec3 skyHorizon{0.78f, 0.85f, 0.92f};
  Vec3 groundColour{0.35f, 0.36f, 0.38f};
  bool fog = true;
  Vec3 fogColour{0.78f, 0.85f, 0.92f};
  float fogStart = 60.f;
  float fogEnd = 400.f;
  std::vector<PointLight> pointLights;  // the nearest few light the scene
  std::vector<DrawItem> items;
  // The static renderers' items, gathered again only when the set of them changes
  // (`staticKey`, 0 for none); the renderer merges them once for each key. Kept by clear().
  std::vector<DrawItem> staticItems;
  std::uint64_t staticKey = 0;
  void clear() {
    hasCamera = false;
    pointLights.clear();
    items.clear();
  }
};

// Camera matrices of the engine's conventions (left-handed, +z forward, y up).
Mat4 viewMatrix(const CameraView& c);
Mat4 projectionMatrix(const CameraView& c, float aspect);

}  // namespace sp::render
