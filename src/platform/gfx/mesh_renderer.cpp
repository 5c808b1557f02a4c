/*
 * Manages a renderer's material slots, copying a shared material only when a caller asks for one
 * to change. owned_ runs parallel to materials_ and marks the slots that already hold a private
 * copy. The shared setters clear those marks, so the next material() or materials() call clones
 * again.
 */
#include "platform/gfx/mesh_renderer.h"

#include "platform/core/scene_object.h"

namespace sp {

MeshRenderer::MeshRenderer(PrimitiveMesh m, MaterialPtr mat) : mesh(m) {
  if (mat) setSharedMaterial(std::move(mat));
}

const MaterialPtr& MeshRenderer::sharedMaterial() const {
  static const MaterialPtr none;
  return materials_.empty() ? none : materials_.front();
}

void MeshRenderer::setSharedMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    owned_[0] = false;
  }
}

Material& MeshRenderer::material() {
  // Creates an empty slot 0 first, so that the indexing below is valid.
  if (materials_.empty()) setSharedMaterial(nullptr);
  if (!owned_[0]) {
    materials_[0] = materials_[0] ? materials_[0]->clone() : std::make_shared<Material>("Default");
    owned_[0] = true;
  }
  return *materials_[0];
}

void MeshRenderer::setSharedMaterials(std::vector<MaterialPtr> m) {
  materials_ = std::move(m);
  owned_.assign(materials_.size(), false);
}

// Callers may edit the entries but must keep the vector's length, because owned_ is indexed
// alongside it.
std::vector<MaterialPtr>& MeshRenderer::materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (owned_[i]) continue;
    materials_[i] = materials_[i] ? materials_[i]->clone() : std::make_shared<Material>("Default");
    owned_[i] = true;
  }
  return materials_;
}

// The mesh's own scale and offset apply before the object's matrix. A local box of size 1 centred
// at 0, with meshScale (1, 2, 1) and meshOffset (0, 1, 0), becomes 2 high and centred at y 1.
Bounds MeshRenderer::bounds() const {
  Bounds local = primitiveLocalBounds(mesh);
  return Bounds::transformed(object().transform().localToWorldMatrix(),
                             meshOffset + local.center * meshScale, local.size * meshScale);
}

}  // namespace sp
