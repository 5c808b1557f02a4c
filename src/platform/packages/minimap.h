#pragma once
// The minimap: a top-down view centred on a follow target, with one marker per tracked object.
// The map only computes where markers sit on it; the windowed renderer draws that, and headless
// runs draw nothing.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace sp {

class MinimapMarker : public Component {
  SP_COMPONENT(MinimapMarker)
 public:
  // Icon colour (RGBA) and size on the map, in map pixels.
  Vec4 color{1.f, 0.2f, 0.2f, 1.f};
  float iconSize = 12.f;
  std::string icon = "dot";

  bool hidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }

  // Whether an object carries a marker.
  static bool has(const SceneObject& obj) { return obj.getComponent<MinimapMarker>() != nullptr; }
  static MinimapMarker* of(const SceneObject& obj) { return obj.getComponent<MinimapMarker>(); }

 private:
  bool hidden_ = false;
};

class Minimap : public Component {
  SP_COMPONENT(Minimap)
 public:
  // World metres shown from the centre to the map's edge.
  float viewRadius = 120.f;
  // Map size in pixels (square).
  float mapSize = 220.f;
  // Turn the map with the target's heading (true) or keep north up.
  bool rotateWithTarget = true;

  void setFollowTarget(Transform* target) { target_ = target; }
  Transform* followTarget() const { return target_.get(); }

  struct Blip {
    const MinimapMarker* marker;
    Vec2 position;  // map pixels from the map's centre, +y up on the map
  };
  // Visible markers inside the view, in creation order. Empty without a target.
  std::vector<Blip> blips() const;
  // Where a world point falls on the map (pixels from the centre).
  Vec2 toMap(const Vec3& world) const;

  // The blips of the last frame (windowed runs only).
  const std::vector<Blip>& drawList() const { return drawList_; }

  void onPostUpdate() override;

 private:
  Ref<Transform> target_{"followTarget"};
  std::vector<Blip> drawList_;
};

}  // namespace sp
