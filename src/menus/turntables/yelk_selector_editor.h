#pragma once
// Lays a turntable's items out on a circle or a line and places the menu camera before them.
// The selector switches it off at its start, so in play the items keep where they were put.
#include <vector>

#include "platform/core/engine.h"
#include "platform/gfx/camera.h"

class YelkItem;

class YelkSelectorEditor : public sp::Component {
  SP_COMPONENT(YelkSelectorEditor)
 public:
  sp::Ref<sp::Camera> MenuCamera{"MenuCamera"};
  float CameraOffset = 2.f;
  sp::Vec3 CameraPosition{0.f};
  sp::Vec3 CameraRotation{0.f};
  int Type = 0;  // 0: circle; otherwise a line
  float Radius = 3.f;
  float LinearX = 0.f, LinearY = 0.f, LinearZ = 0.f;
  sp::Vec3 LinearVector{1.f, 0.f, 0.f};
  std::vector<sp::Ref<sp::SceneObject>> Items;
  float angle = 0.f;

  // Places every item (its mesh centre on its point) and the camera.
  void layOut();
  // Where item k of n stands, before the mesh-centre shift (local to the selector).
  sp::Vec3 slot(int k, int n) const;

  void onCreate() override;
};
