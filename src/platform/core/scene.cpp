/*
 * Holds the root objects through owning pointers and hands whole subtrees in and out of that list.
 * Reparenting and reordering release a root first and then adopt it, so ownership passes through
 * the caller in between.
 */
#include "platform/core/scene.h"

#include "platform/core/engine.h"

namespace sp {

Scene::~Scene() {
  destroyAllObjects();
}

SceneObject& Scene::createObject(std::string name) {
  auto obj = std::make_unique<SceneObject>(engine_, *this, std::move(name));
  SceneObject& ref = *obj;
  roots_.push_back(std::move(obj));
  return ref;
}

static void collect(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (auto& c : o.children()) collect(*c, out);
}

std::vector<SceneObject*> Scene::allObjects() const {
  std::vector<SceneObject*> out;
  for (auto& r : roots_) collect(*r, out);
  return out;
}

// Gives null and changes nothing when obj is not a root of this scene.
std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject* obj) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == obj) {
      auto out = std::move(*it);
      roots_.erase(it);
      return out;
    }
  }
  return nullptr;
}

// A negative index, or one at or past the current count, appends. Descendants are switched to this
// scene along with the object when it comes from another.
void Scene::adoptRoot(std::unique_ptr<SceneObject> obj, int index) {
  obj->setParentPointer(nullptr);
  if (&obj->scene() != this) obj->setSceneRecursive(*this);
  if (index < 0 || index >= rootCount())
    roots_.push_back(std::move(obj));
  else
    roots_.insert(roots_.begin() + index, std::move(obj));
}

void Scene::destroyAllObjects() {
  roots_.clear();
}

}  // namespace sp
