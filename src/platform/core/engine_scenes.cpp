// Scene loading. Counts the later timing depends on:
//  - loadScene: the switch happens at the end of the frame that asked for it; the new scene's
//    creation and enable hooks run then, its start hooks at the start of the next frame.
//  - loadSceneInBackground: requested in frame N, the scene is built at the end of frame N+1
//    (progress 0.9) and activated at the end of frame N+2, or at the end of the first frame
//    after that in which activation is allowed (progress 1, done).
#include <algorithm>
#include <cctype>

#include "platform/core/engine.h"

namespace sp {

namespace {
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

void Engine::addToBuildList(std::string name, SceneBuilder builder) {
  buildList_.push_back({std::move(name), std::move(builder)});
}

int Engine::buildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (equalsIgnoreCase(buildList_[i].name, name)) return static_cast<int>(i);
  return -1;
}

std::string Engine::sceneNameAt(int index) const {
  if (index < 0 || index >= buildListSize()) return "";
  return buildList_[static_cast<std::size_t>(index)].name;
}

bool Engine::loadScene(std::string_view name) {
  int idx = buildIndexOf(name);
  if (idx < 0) {
    log::error("Scene '", name, "' is not in the build list");
    return false;
  }
  pendingLoad_ = idx;
  return true;
}

bool Engine::loadScene(int index) {
  if (index < 0 || index >= buildListSize()) {
    log::error("Scene build index ", index, " is not in the build list");
    return false;
  }
  pendingLoad_ = index;
  return true;
}

void Engine::reloadActiveScene() {
  if (active_) loadScene(active_->buildIndex());
}

std::shared_ptr<SceneLoad> Engine::loadSceneInBackground(std::string_view name) {
  int idx = buildIndexOf(name);
  if (idx < 0) {
    log::error("Scene '", name, "' is not in the build list");
    return nullptr;
  }
  return loadSceneInBackground(idx);
}

std::shared_ptr<SceneLoad> Engine::loadSceneInBackground(int index) {
  if (index < 0 || index >= buildListSize()) {
    log::error("Scene build index ", index, " is not in the build list");
    return nullptr;
  }
  if (backgroundLoad_) {
    log::warn("A background load of ", backgroundLoad_->name_,
              " is already running; it is replaced");
  }
  auto load = std::make_shared<SceneLoad>();
  load->name_ = sceneNameAt(index);
  load->buildIndex_ = index;
  load->requestFrame_ = clock_.frameCount();
  backgroundLoad_ = load;
  return load;
}

Scene& Engine::loadSceneNow(std::string_view name) {
  int idx = buildIndexOf(name);
  if (idx < 0)
    throw std::invalid_argument("Scene '" + std::string(name) + "' is not in the build list");
  return loadSceneNow(idx);
}

Scene& Engine::loadSceneNow(int index) {
  if (index < 0 || index >= buildListSize())
    throw std::invalid_argument("Scene index out of range");
  BuiltObjects created;
  auto scene = buildScene(index, created);
  activateScene(std::move(scene), created);
  return *active_;
}

std::unique_ptr<Scene> Engine::buildScene(int index, BuiltObjects& created) {
  auto scene =
      std::make_unique<Scene>(*this, buildList_[static_cast<std::size_t>(index)].name, index);
  BuiltObjects* outer = buildSink_;
  buildSink_ = &created;
  ++buildDepth_;
  try {
    buildList_[static_cast<std::size_t>(index)].builder(*scene);
  } catch (...) {
    logFailure(nullptr, ("building scene " + scene->name()).c_str(), std::current_exception());
  }
  --buildDepth_;
  buildSink_ = outer;
  return scene;
}

void Engine::activateBuilt(const BuiltObjects& created) {
  std::vector<SceneObject*> objs;
  for (auto& [o, life] : created)
    if (life->alive) objs.push_back(o);
  std::sort(objs.begin(), objs.end(),
            [](SceneObject* a, SceneObject* b) { return a->creationSeq() < b->creationSeq(); });
  runCreateAndEnable(objs);
}

void Engine::activateScene(std::unique_ptr<Scene> scene, const BuiltObjects& created) {
  std::string oldName = active_ ? active_->name() : "";
  if (active_) {
    unloadScene(*active_);
    active_.reset();
  }
  active_ = std::move(scene);
  active_->setLoaded(true);
  // In creation order; objects the builder moved into the persistent scene are included.
  activateBuilt(created);
  log::debug("Active scene: ", active_->name());
  activeSceneChanged.raise(oldName, active_->name());
}

// Disable hooks of every active object (roots in order, parents before children, components
// in the order they were added), then every destroy hook in the same order, then the objects
// are freed.
void Engine::unloadScene(Scene& scene) {
  teardownObjects(scene.allObjects());
  scene.destroyAllObjects();
}

void Engine::dontDestroyOnLoad(SceneObject& obj) {
  SceneObject& root = obj.root();
  if (&root.scene() == persistent_.get()) return;
  auto owned = root.scene().releaseRoot(&root);
  if (owned) persistent_->adoptRoot(std::move(owned));
}

void Engine::processSceneSwitch() {
  if (backgroundLoad_) {
    auto& b = *backgroundLoad_;
    if (!b.built_ && clock_.frameCount() > b.requestFrame_) {
      b.built_ = buildScene(b.buildIndex_, b.builtObjects_);
      b.progress_ = 0.9f;
      b.requestFrame_ = clock_.frameCount();
    } else if (b.built_ && clock_.frameCount() > b.requestFrame_ && b.allowSceneActivation) {
      auto load = backgroundLoad_;
      backgroundLoad_.reset();
      activateScene(std::move(load->built_), load->builtObjects_);
      load->builtObjects_.clear();
      load->progress_ = 1.f;
      load->done_ = true;
    }
  }
  if (pendingLoad_ >= 0) {
    int idx = pendingLoad_;
    pendingLoad_ = -1;
    BuiltObjects created;
    auto scene = buildScene(idx, created);
    activateScene(std::move(scene), created);
  }
}

}  // namespace sp
