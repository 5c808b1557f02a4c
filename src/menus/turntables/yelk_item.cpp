#include "menus/turntables/yelk_item.h"

#include "platform/physics/collider.h"

namespace {
struct YelkItemState {
  sp::Ref<YelkItem> instance;
};
sp::PerEngine<YelkItemState> yelkItemState;
}  // namespace

YelkItem* YelkItem::instance() {
  return yelkItemState->instance.get();
}

void YelkItem::onStart() {
  yelkItemState->instance = this;
}

void YelkItem::doActionOnClick(ActionOnCLick clickAction, const std::string& universalAnimName) {
  switch (clickAction) {
    case ActionOnCLick::PlayAnimation:
      if (myAnimator && !Locked)
        myAnimator->crossFade(universalAnimName.empty() ? CustomAnimation : universalAnimName,
                              0.05f);
      break;
    case ActionOnCLick::ChangeMaterial:
      SetNewMaterial(true);
      break;
    default:
      break;
  }
}

void YelkItem::SetNewMaterial(bool) {
  if (Materials.empty()) return;
  materialSelected = (materialSelected + 1) % static_cast<int>(Materials.size());
  sp::MeshRenderer* renderer = ItemMesh();
  if (!renderer) {
    sp::log::info("No Renderer Found");
    return;
  }
  renderer->setSharedMaterial(Materials[materialSelected]);
}

void YelkItem::changeMaterials(int) {
  if (allMaterialTextures.size() < allMaterials.size())
    sp::log::warn(toString(), ": ", allMaterials.size(), " materials but ",
                  allMaterialTextures.size(), " textures; the rest are left as they are");
  std::size_t n = std::min(allMaterials.size(), allMaterialTextures.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!allMaterials[i]) continue;
    sp::Material& m = *allMaterials[i];
    m.mainTexture = allMaterialTextures[i];
    if (m.emissionEnabled) m.textures["_EmissionMap"] = allMaterialTextures[i];
  }
}

sp::MeshRenderer* YelkItem::ItemMesh() const {
  // Our models are built of parts: a child's first renderer anywhere below it counts.
  for (auto& child : object().children())
    if (auto* r = child->getComponentInChildren<sp::MeshRenderer>(true)) return r;
  return getComponent<sp::MeshRenderer>();
}

sp::Vec3 YelkItem::BoundingBox() const {
  for (auto& child : object().children())
    if (auto* c = child->getComponent<sp::Collider>()) return c->bounds().size;
  if (auto* c = getComponent<sp::Collider>()) return c->bounds().size;
  return sp::Vec3(0.f);
}

void YelkItem::DestroyItem() {
  sp::destroy(object());
}
