#pragma once
// A camera as data: enabled, depth (higher draws later), vertical field of view in degrees,
// clip planes, and the projection from world to screen for a viewport. Looks along its
// object's +z with +y up.
#include <vector>

#include "platform/core/component.h"
#include "platform/gfx/material.h"

namespace sp {

class Engine;

struct CameraRay {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};
};

class Camera : public Component {
  SP_COMPONENT(Camera)
 public:
  float depth = 0.f;
  float fieldOfView = 60.f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  bool drawSky = true;  // false: the view clears to backgroundColor (a title screen's backdrop)
  float orthographicSize = 5.f;  // half the view height in world units
  Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  // Viewport rectangle in 0..1 of the screen (x, y from the bottom left, width, height).
  Vec4 viewportRect{0.f, 0.f, 1.f, 1.f};

  // World to camera space (camera at the origin looking along +z).
  Mat4 viewMatrix() const;
  // Camera space to clip space for the given aspect (width / height), depth -1..1.
  Mat4 projectionMatrix(float aspect) const;

  // Screen point of a world point for a viewport of width × height pixels: x from the left,
  // y from the bottom, z the distance in front of the camera (negative: behind it).
  Vec3 worldToScreenPoint(const Vec3& world, float width, float height) const;
  // The same in 0..1 of the viewport.
  Vec3 worldToViewportPoint(const Vec3& world) const;
  // The ray from the camera through a screen point (pixels, y from the bottom).
  CameraRay screenPointToRay(const Vec2& screen, float width, float height) const;
  // In front of the camera and inside the viewport.
  bool isInView(const Vec3& world, float aspect) const;

  void onEnabled() override;

  // The active, enabled camera tagged "MainCamera" (else the first active, enabled camera).
  static Camera* main(Engine& engine);
  // Active, enabled cameras by ascending depth (the drawing order).
  static std::vector<Camera*> allCameras(Engine& engine);
};

}  // namespace sp
