#include "menus/turntables/turntable_geometry.h"

#include "platform/gfx/mesh_renderer.h"

namespace turntable {

std::optional<sp::Vec3> meshCentre(const sp::SceneObject& object) {
  auto renderers = object.getComponentsInChildren<sp::MeshRenderer>();
  if (renderers.empty()) return std::nullopt;
  sp::Bounds b = renderers.front()->bounds();
  for (auto* r : renderers) b.encapsulate(r->bounds());
  return b.center;
}

void turnAbout(sp::Transform& t, const sp::Vec3& centre, const sp::Vec3& axis, float degrees) {
  if (glm::length(axis) <= 0.f) return;
  sp::Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  t.setPosition(centre + q * (t.position() - centre));
  t.setRotation(q * t.rotation());
}

}  // namespace turntable
