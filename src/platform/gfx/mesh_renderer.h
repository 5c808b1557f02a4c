#pragma once
// Draws a primitive mesh with one or more materials. Headless runs keep it as data; the
// windowed backend draws every active, enabled renderer.
#include <vector>

#include "platform/core/component.h"
#include "platform/gfx/material.h"
#include "platform/gfx/primitive_mesh.h"

namespace sp {

class MeshRenderer : public Component {
  SP_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveMesh mesh, MaterialPtr material = nullptr);

  PrimitiveMesh mesh = PrimitiveMesh::Box;
  // Offset and size of the mesh inside the object, before the object's own scale.
  Vec3 meshOffset{0.f};
  Vec3 meshScale{1.f};
  bool castShadows = true;
  // Never moves, changes or goes away while its scene is loaded (the city's buildings,
  // sidewalks, markings): the window draws it from meshes merged once.
  bool isStatic = false;

  // The first material, shared with every renderer that holds it.
  const MaterialPtr& sharedMaterial() const;
  void setSharedMaterial(MaterialPtr m);
  // This renderer's own copy of the first material, made on first use (changing it leaves
  // other renderers alone). Never null: a renderer without a material gets a white one.
  Material& material();
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void setSharedMaterials(std::vector<MaterialPtr> m);
  // Own copies of every material.
  std::vector<MaterialPtr>& materials();

  // The world box around the mesh.
  Bounds bounds() const;
  // Active object and enabled renderer.
  bool isVisible() const { return isActiveAndEnabled(); }

 private:
  std::vector<MaterialPtr> materials_;
  std::vector<bool> owned_;
};

}  // namespace sp
