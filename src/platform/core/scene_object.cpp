#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sp {

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine),
      scene_(&scene),
      name_(std::move(name)),
      seq_(engine.nextSeq()),
      transform_(*this, life()) {
  engine.noteCreated(*this);
  engine.noteNamed(*this);
}

void SceneObject::setTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  engine_->noteTagged(*this);
}

void SceneObject::setName(std::string name) {
  if (name == name_) return;
  name_ = std::move(name);
  engine_->noteNamed(*this);
}

// Marked dead first, so that weak handles already read as empty while the children and components
// are torn down. The explicit clears also fix the order: children go before this object's own
// components, and both go while the transform still exists.
SceneObject::~SceneObject() {
  markDead();
  children_.clear();
  components_.clear();
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

SceneObject* SceneObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// In a path, each part before a slash must be a direct child, but the last part is searched at any
// depth: "A/C" also finds C under A/B. The first child matching a part is taken, with no retry on
// a later sibling of the same name. A plain name tries the direct children before going deeper,
// branch by branch.
SceneObject* SceneObject::findDescendant(std::string_view path) const {
  auto slash = path.find('/');
  if (slash != std::string_view::npos) {
    SceneObject* head = findChild(path.substr(0, slash));
    return head ? head->findDescendant(path.substr(slash + 1)) : nullptr;
  }
  if (SceneObject* c = findChild(path)) return c;
  for (auto& c : children_)
    if (SceneObject* d = c->findDescendant(path)) return d;
  return nullptr;
}

SceneObject& SceneObject::createChild(std::string name) {
  auto obj = std::make_unique<SceneObject>(*engine_, *scene_, std::move(name));
  SceneObject& ref = *obj;
  adoptChild(std::move(obj));
  // The flag starts out true, so under an inactive parent it has to be copied down.
  ref.activeInHierarchy_ = activeInHierarchy_;
  // A child created at run time under an active parent gets its hooks as it gains components.
  return ref;
}

// Changes only the object's own switch; activeInHierarchy_ is left to the engine call, which comes
// after the switch is set.
void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->onActiveChanged(*this, active);
}

// Does nothing if newParent is already the parent, is this object or lies below it. Null makes the
// object a root of its current scene.
void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World placement and the old active state are read before detaching, while the old parent still
  // counts.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  bool wasActive = activeInHierarchy_;

  std::unique_ptr<SceneObject> self =
      parent_ ? parent_->releaseChild(this) : scene_->releaseRoot(this);
  if (!self) return;
  if (newParent) {
    // The whole subtree takes the new scene before it is adopted, because adoptChild sets only the
    // parent pointer.
    if (&newParent->scene() != scene_) setSceneRecursive(newParent->scene());
    newParent->adoptChild(std::move(self));
  } else {
    scene_->adoptRoot(std::move(self));
  }
  transform_.touch();  // a new parent moves it in the world even when its local values stay
  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    // Local scale is world scale divided by the parent's, per axis: 6 under a parent of 2 becomes
    // 3. An axis where the parent's scale is 0 keeps the world value, avoiding a division by zero.
    Vec3 ps = newParent ? newParent->transform().lossyScale() : Vec3(1.f);
    transform_.setLocalScale(Vec3(ps.x != 0 ? scale.x / ps.x : scale.x,
                                  ps.y != 0 ? scale.y / ps.y : scale.y,
                                  ps.z != 0 ? scale.z / ps.z : scale.z));
  }
  // Hooks are due only if the move changed the effective state, such as an active object going
  // under an inactive parent.
  bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (nowActive != wasActive) engine_->onActiveChanged(*this, nowActive);
}

int SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The index applies to the list with this object already taken out: in A, B, C, moving A to 1
// gives B, A, C, and moving it to 2 appends it.
void SceneObject::setSiblingIndex(int index) {
  if (SceneObject* p = parent_) {
    auto self = p->releaseChild(this);
    p->adoptChild(std::move(self), index);
  } else {
    auto self = scene_->releaseRoot(this);
    scene_->adoptRoot(std::move(self), index);
  }
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

std::string SceneObject::toString() const {
  return name_ + " (SceneObject)";
}

// The contact flag must be set before this call and stay the same until detaching, or the listener
// count drifts. The engine hears of the component last, once it has its owner and is in the list.
void SceneObject::attachComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.setOwner(this);
  if (ref.hearsContacts()) {
    ++contactListeners_;
    ++contactListenerEpoch_;
  }
  components_.push_back(std::move(c));
  engine_->onComponentAttached(ref);
}

std::unique_ptr<Component> SceneObject::detachComponent(Component* c) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() == c) {
      if (c->hearsContacts()) {
        --contactListeners_;
        ++contactListenerEpoch_;
      }
      auto out = std::move(*it);
      components_.erase(it);
      return out;
    }
  }
  return nullptr;
}

void SceneObject::setSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (auto& c : children_) c->setSceneRecursive(scene);
}

// Clears the child's parent pointer, so the caller holds a detached subtree until it is adopted
// again; null means it was not a direct child.
std::unique_ptr<SceneObject> SceneObject::releaseChild(SceneObject* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      auto out = std::move(*it);
      children_.erase(it);
      out->parent_ = nullptr;
      return out;
    }
  }
  return nullptr;
}

void SceneObject::adoptChild(std::unique_ptr<SceneObject> child, int index) {
  child->parent_ = this;
  if (index < 0 || index >= childCount())
    children_.push_back(std::move(child));
  else
    children_.insert(children_.begin() + index, std::move(child));
}

}  // namespace sp
