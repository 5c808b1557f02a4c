#pragma once
// One item of a turntable: its price, the videos that unlock it, its lock and the preference
// key that remembers the unlock, its skins and its click animation.
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/gfx/gfx.h"
#include "platform/math/bounds.h"

enum class ActionOnCLick { ChangeMaterial = 0, PlayAnimation = 1, SelectSelected = 2, Nothing = 3 };

class YelkItem : public sp::Component {
  SP_COMPONENT(YelkItem)
 public:
  // The last item started.
  static YelkItem* instance();

  std::vector<sp::MaterialPtr> Materials;
  bool Locked = false;
  int price = 10000;
  int VideoRequired = 15;
  int videoWatched = 0;  // not saved
  std::string objectName;
  std::string CustomAnimation;
  int materialSelected = -1;
  std::vector<sp::MaterialPtr> allMaterials;
  std::vector<sp::TexturePtr> allMaterialTextures;
  sp::Ref<sp::Animator> myAnimator{"myAnimator"};
  // How the item's look was built, so a turning copy can be made of it.
  sp::TemplateRef look;

  void doActionOnClick(ActionOnCLick clickAction, const std::string& universalAnimName);
  void SetNewMaterial(bool up);
  void changeMaterials(int indexSelected);
  // The first renderer under the first child that has one, else the item's own, else none.
  sp::MeshRenderer* ItemMesh() const;
  // The size of the first child collider's bounds, else the item's own, else zero.
  sp::Vec3 BoundingBox() const;
  void DestroyItem();

  void onStart() override;
};
