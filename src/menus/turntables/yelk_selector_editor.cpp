#include "menus/turntables/yelk_selector_editor.h"

#include <cmath>

#include "menus/turntables/turntable_geometry.h"
#include "menus/turntables/yelk_item.h"
#include "platform/physics/collider.h"

void YelkSelectorEditor::onCreate() {
  Items.clear();
  for (auto& child : object().children()) Items.push_back(child.get());
  for (auto& item : Items) {
    item->getOrAddComponent<YelkItem>();
    if (item->getComponent<sp::MeshRenderer>() && !item->getComponent<sp::Collider>())
      item->addComponent<sp::BoxCollider>();
  }
  layOut();
}

sp::Vec3 YelkSelectorEditor::slot(int k, int n) const {
  if (Type == 0) {
    float a = n > 0 ? glm::radians(360.f / static_cast<float>(n) * static_cast<float>(k)) : 0.f;
    return {Radius * std::cos(a), 0.f, Radius * std::sin(a)};
  }
  return LinearVector * (Radius * static_cast<float>(k) * 0.5f);
}

void YelkSelectorEditor::layOut() {
  const int n = static_cast<int>(Items.size());
  angle = n > 0 ? 360.f / static_cast<float>(n) : 0.f;
  for (int k = 0; k < n; ++k) {
    sp::SceneObject* item = Items[k].get();
    if (!item) continue;
    sp::Vec3 point = transform().transformPoint(slot(k, n));
    item->transform().setPosition(point);
    // The mesh's centre, not the pivot, stands on the point (all of a model's parts count).
    if (auto centre = turntable::meshCentre(*item))
      item->transform().setPosition(point + (point - *centre));
  }
  if (MenuCamera) {
    sp::Transform& cam = MenuCamera->transform();
    cam.setEulerAngles({0.f, -90.f, 0.f});
    cam.setPosition({CameraOffset + CameraPosition.x, transform().position().y + CameraPosition.y,
                     CameraPosition.z});
    cam.setEulerAngles(cam.eulerAngles() + CameraRotation);
  }
}
