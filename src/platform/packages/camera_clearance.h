#pragma once
// Follow cameras keep out of walls and see their target: a sphere swept from the target's pivot
// to where the camera wants to be stops at the first solid collider of the mask (the city), and
// the camera stands just in front of it, so a building between the two never hides the target
// and the near plane never cuts into a wall. Smaller things between the two (trees, cars,
// enemies), and those the camera stands in, are faded instead of pulling the camera in.
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/gfx/mesh_renderer.h"

namespace sp {

inline constexpr float kCameraWallMargin = 0.3f;
// The camera's own size (its near plane and a little more): as far from any wall as the margin.
inline constexpr float kCameraRadius = kCameraWallMargin;

// Where a camera wanting `wanted` may stand, seen from `pivot`. Colliders whose largest side is
// under `smallest` are no walls (an OccluderFade shows through them instead).
Vec3 clearOfWalls(Engine& engine, const Vec3& pivot, const Vec3& wanted, std::uint32_t mask,
                  float smallest = 0.f);

// Fades the renderers of whatever stands between a camera and its target, or around the
// camera, and gives them back their own opacity once they are clear. Each follow camera keeps
// one and calls it after placing itself.
class OccluderFade {
 public:
  // Layers whose colliders are faded (none until a camera's owner names them).
  std::uint32_t mask = 0;
  float alpha = 0.3f;
  // Things larger than this (buildings) pull the camera in rather than fade.
  float maxSize = 9.f;
  // What lies this close round the camera is faded too (the camera stands in it).
  float nearRadius = 1.2f;
  // What reaches within this of the sight line is between (half the side of its box)...
  float sightHalfWidth = 1.2f;
  // ...unless it stands this close to the target.
  float targetClearance = 1.5f;

  // `target` (and everything under it) is never faded.
  void update(Engine& engine, const Vec3& eye, const Vec3& pivot, const SceneObject* target);
  // What a camera with this fade passes to clearOfWalls: the things it fades are no walls.
  float smallestWall() const { return mask ? maxSize : 0.f; }
  // Gives every faded renderer its opacity back.
  void clear();
  std::size_t faded() const { return faded_.size(); }
  bool isFaded(const MeshRenderer& r) const;

 private:
  struct Faded {
    Ref<MeshRenderer> renderer;
    float alpha = 1.f;  // its own
    // A static renderer is drawn from merged meshes that never see its material change: it
    // is an ordinary one while faded.
    bool wasStatic = false;
    bool seen = false;
  };
  static void giveBack(Faded& f);
  std::vector<Faded> faded_;
};

}  // namespace sp
