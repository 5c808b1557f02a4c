#pragma once
// A scene object: name, tag, layer, activation, a transform, its components and its children.
// Its scene (or its parent) owns it; everything else holds a Ref.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/contact_hooks.h"
#include "platform/core/life.h"
#include "platform/core/transform.h"

namespace sp {

class Component;
class Engine;
class Scene;

class SceneObject : public Tracked {
 public:
  SceneObject(Engine& engine, Scene& scene, std::string name);
  ~SceneObject() override;

  Engine& engine() const { return *engine_; }
  Scene& scene() const { return *scene_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  // Hidden objects are left out of every lookup.
  bool hidden() const { return hidden_; }
  void setHidden(bool h) { hidden_ = h; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs enable or disable hooks at once, cascading through the children.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  SceneObject& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const;
  // Direct child by name (inactive included).
  SceneObject* findChild(std::string_view name) const;
  // Descendant by name or by a "/" path (inactive included).
  SceneObject* findDescendant(std::string_view path) const;
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // Creates a child object (its hooks follow the usual rules for new objects).
  SceneObject& createChild(std::string name);
  void setParent(SceneObject* parent, bool keepWorldPlacement = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // "Root/Child/Grandchild".
  std::string path() const;
  // Its name, " (SceneObject)".
  std::string toString() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    c->setHearsContacts(overridesContactHooks<T>);
    attachComponent(std::move(c));
    return ref;
  }
  // Returns the existing component of type T, else adds one.
  template <class T>
  T& getOrAddComponent() {
    if (T* c = getComponent<T>()) return *c;
    return addComponent<T>();
  }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Components on it that may handle contact or trigger notices (see Component::hearsContacts).
  int contactListenerCount() const { return contactListeners_; }
  // Changes whenever any object anywhere gains or loses such a component (for caches).
  static std::uint64_t contactListenerEpoch() { return contactListenerEpoch_; }

  bool isPendingDestroy() const { return pendingDestroy_; }
  std::uint64_t creationSeq() const { return seq_; }

  // Engine internals.
  void attachComponent(std::unique_ptr<Component> c);
  std::unique_ptr<Component> detachComponent(Component* c);
  void markPendingDestroy() { pendingDestroy_ = true; }
  void setActiveInHierarchyFlag(bool on) { activeInHierarchy_ = on; }
  void setSceneRecursive(Scene& scene);
  std::unique_ptr<SceneObject> releaseChild(SceneObject* child);
  void adoptChild(std::unique_ptr<SceneObject> child, int index = -1);
  void setParentPointer(SceneObject* p) { parent_ = p; }

 private:
  Engine* engine_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool hidden_ = false;
  bool pendingDestroy_ = false;
  int contactListeners_ = 0;
  static inline std::uint64_t contactListenerEpoch_ = 1;
  std::uint64_t seq_;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sp

#include "platform/core/component.h"

namespace sp {

template <class T>
T* SceneObject::getComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->isAlive()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->isAlive()) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (auto& ch : children_)
    if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (auto& ch : children_)
    for (T* t : ch->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInParent(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (T* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace sp
