#pragma once
// A scene: a named set of root objects. Scenes are built by builder functions from the build
// list; objects marked to survive loads live in a scene of their own that no load replaces.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"

namespace sp {

class Engine;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex)
      : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isPersistent() const { return buildIndex_ == kPersistentIndex; }
  // False while a background load has built the scene but not yet activated it.
  bool isLoaded() const { return loaded_; }
  void setLoaded(bool on) { loaded_ = on; }

  // A root object in this scene. During a build the hooks wait for the builder to finish.
  SceneObject& createObject(std::string name);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  // Every object, roots and descendants, parents before children, siblings in order.
  std::vector<SceneObject*> allObjects() const;

  // Engine internals.
  std::unique_ptr<SceneObject> releaseRoot(SceneObject* obj);
  void adoptRoot(std::unique_ptr<SceneObject> obj, int index = -1);
  void destroyAllObjects();

  static constexpr int kPersistentIndex = -2;

 private:
  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace sp
