#pragma once
// The engine: scenes, the frame loop, hooks, delayed calls, routines, messages, lookups.
//
// One frame: clock → systems' frame start (input) → main-thread queue → start hooks →
// fixed physics steps (0.02 s of scaled time each: onPhysicsStep, then the systems' step and
// their contact notices) → onUpdate → systems' update → due delayed calls → routines →
// onPostUpdate → systems' post-update → deferred destroys → a pending scene switch.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/app.h"
#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/name_hash.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/settings.h"
#include "platform/core/template.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/prefs/prefs.h"

namespace sp {

class StateDump;

// A module that takes part in the frame (physics, navigation, animation, tweens, input).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void onFrameStart() {}
  virtual void onPhysicsStep(float dt) {}
  virtual void onUpdate() {}
  virtual void onPostUpdate() {}
  virtual void onFrameEnd() {}
  // After the quit hooks, before the scenes are torn down (join worker threads here).
  virtual void onQuit() {}
};

// Progress of a background scene load. Built during the frame after the request, activated at
// the end of the next frame once activation is allowed.
class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class Engine;
  std::string name_;
  int buildIndex_ = -1;
  float progress_ = 0.f;
  bool done_ = false;
  std::int64_t requestFrame_ = 0;
  std::unique_ptr<Scene> built_;
  std::vector<std::pair<SceneObject*, LifePtr>> builtObjects_;
};

struct EngineConfig {
  float frameDt = 1.f / 60.f;
  std::uint64_t seed = 1;
  std::string persistentDir;  // empty: the default persistent folder
  std::string dataDir;        // empty: found from the executable
  std::string executablePath = "steel-patrol";
  bool headless = true;
  bool loadSettingsFile = true;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (tests make one per test).
  static Engine& get();
  static Engine* current() { return current_; }
  // Distinct for every engine made in this process; per-engine static state keys on it.
  std::uint64_t id() const { return id_; }

  Clock& time() { return clock_; }
  Prefs& prefs() { return prefs_; }
  Paths& paths() { return paths_; }
  Random& random() { return random_; }
  App& app() { return app_; }
  Settings& settings() { return settings_; }
  MainThreadQueue& mainThreadQueue() { return mainQueue_; }
  const EngineConfig& config() const { return config_; }
  bool headless() const { return config_.headless; }

  // ---- Frame loop ----
  void frame();
  void frame(float unscaledDt);
  void runFrames(int n);
  // Runs frames until `seconds` of game time have passed (or a quit is requested).
  void runGameSeconds(double seconds);
  // The quit path: quit hooks, systems' quit, preference save, teardown of every scene.
  void shutdown();
  bool isShutDown() const { return shutDown_; }

  // ---- Systems ----
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* system() const {
    // Systems are never removed, so a system once found stays the answer for this engine;
    // modules ask for theirs many times a frame.
    struct Found {
      std::uint64_t engine = 0;
      T* system = nullptr;
    };
    static Found found;
    if (found.engine == id_ && found.system) return found.system;
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        found = {id_, t};
        return t;
      }
    return nullptr;
  }
  template <class T>
  T& getOrAddSystem() {
    if (T* t = system<T>()) return *t;
    return addSystem<T>();
  }

  // ---- Scenes ----
  void addToBuildList(std::string name, SceneBuilder builder);
  int buildListSize() const { return static_cast<int>(buildList_.size()); }
  // Index in the build list (case-insensitive), or -1.
  int buildIndexOf(std::string_view name) const;
  std::string sceneNameAt(int index) const;
  // Takes effect at the end of the current frame. An unknown name is logged and ignored.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  void reloadActiveScene();
  std::shared_ptr<SceneLoad> loadSceneInBackground(std::string_view name);
  std::shared_ptr<SceneLoad> loadSceneInBackground(int buildIndex);
  // Builds and activates a scene at once (start-up and tests).
  Scene& loadSceneNow(std::string_view name);
  Scene& loadSceneNow(int buildIndex);
  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  // Moves the object's root into the scene that no load replaces.
  void dontDestroyOnLoad(SceneObject& obj);
  // Raised after the new scene is active: (old name, new name).
  Event<const std::string&, const std::string&> activeSceneChanged;

  // ---- Objects ----
  // A root object in the active scene (or in the persistent scene when none is loaded).
  SceneObject& createObject(std::string name);
  // A copy of a template, active unless asked; its creation and enable hooks run inside this
  // call, its start hook before its first frame.
  SceneObject& instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                           SceneObject* parent = nullptr, bool active = true);
  SceneObject& instantiate(const TemplateRef& t, const Vec3& position, const Quat& rotation,
                           SceneObject* parent = nullptr, bool active = true);
  // Deferred to the end of the frame (or `delay` game seconds later); harmless twice.
  void destroy(SceneObject& obj, float delay = 0.f);
  void destroy(Component& c, float delay = 0.f);

  SceneObject* findObject(std::string_view name, bool includeInactive = false) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  // Roots of the active scene, then of the persistent scene.
  std::vector<Scene*> loadedScenes() const;
  // Whether lookups see the component: alive, not doomed, its object neither hidden nor doomed,
  // in a loaded scene, and active (unless `includeInactive`).
  bool findable(const Component* c, bool includeInactive) const;

  // ---- Messages ----
  template <class A>
  int sendNamed(SceneObject& obj, std::string_view name, const A& arg) {
    return dispatchMessage(obj, name, std::type_index(typeid(std::decay_t<A>)), &arg);
  }
  int sendNamed(SceneObject& obj, std::string_view name) {
    return dispatchMessage(obj, name, std::type_index(typeid(void)), nullptr);
  }

  // ---- State dump (platform/core/state_dump.h) ----
  StateDump& stateDump() { return *stateDump_; }
  const StateDump& stateDump() const { return *stateDump_; }

  // ---- Live counts (a long run checks that they stay flat) ----
  // Delayed calls still to run (not cancelled, owner alive), routines not yet finished.
  int pendingCallCount() const;
  int runningRoutineCount() const;
  // Entries of the name index, stale ones included (bounded by twice the live objects).
  int namedEntryCount() const { return static_cast<int>(namedEntries_); }

  // Runs fn, logging an exception that escapes it with the component and hook name (the
  // systems run their callbacks through it too).
  template <class F>
  bool guarded(const Component* c, const char* what, F&& fn);

 private:
  // The engine's bookkeeping of objects, components, delayed calls and routines: only the
  // object model reaches it.
  friend class SceneObject;
  friend class Component;
  friend class Scene;
  friend class Transform;
  bool building() const { return buildDepth_ > 0; }
  std::uint64_t nextSeq() { return ++seq_; }
  // Objects created while building wait for their hooks; the builder's caller runs them.
  void noteCreated(SceneObject& obj) {
    if (buildSink_) buildSink_->emplace_back(&obj, obj.life());
  }
  // Files the object under its (new) name for findObject.
  void noteNamed(SceneObject& obj);
  // Files the object under its (new) tag for findWithTag.
  void noteTagged(SceneObject& obj);
  void onComponentAttached(Component& c);
  void onActiveChanged(SceneObject& obj, bool nowActive);
  void onComponentEnabledChanged(Component& c);
  void scheduleCall(Component& c, std::string_view name, double delay, double period,
                    std::function<void()> fn);
  void cancelCalls(const Component& c, std::string_view name);
  void cancelAllCalls(const Component& c);
  bool isCallPending(const Component& c, std::string_view name) const;
  bool anyCallPending(const Component& c) const;
  RoutineHandle startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopRoutinesOf(Component& owner);
  bool isRoutineRunning(RoutineHandle handle) const;
  void logFailure(const Component* c, const char* what, std::exception_ptr e);
  void runCreateAndEnable(const std::vector<SceneObject*>& objects);

  struct DelayedCall {
    Component* owner;
    LifePtr life;
    std::string name;
    double due;
    double period;  // < 0: once
    std::int64_t createdFrame;
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct RoutineEntry {
    std::uint64_t id;
    Component* owner;
    LifePtr life;
    Routine::Handle root;
    bool running = false;
    bool stopped = false;
  };
  struct PendingDestroy {
    LifePtr life;
    SceneObject* obj;
    Component* comp;
    double due;
  };
  struct BuildEntry {
    std::string name;
    SceneBuilder builder;
  };

  // Objects by name for findObject. An entry goes stale when its object is renamed or freed;
  // stale entries are skipped, and swept out whenever the index has doubled since the last
  // sweep, so objects made and destroyed every frame keep it small.
  struct NamedEntry {
    SceneObject* obj;
    LifePtr life;
  };
  struct NameKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  SceneObject* findObjectInOrder(std::string_view name, bool includeInactive) const;
  void sweepNames();
  void fillDumpHeader(nlohmann::json& j) const;
  int dispatchMessage(SceneObject& obj, std::string_view name, std::type_index type,
                      const void* arg);
  void runStarts();
  void runPhysicsSteps();
  void runDelayedCalls();
  void endCall(DelayedCall& d);
  void runRoutines();
  void processDestroys(bool frameEnd);
  void processSceneSwitch();
  void compactRegistry();
  using BuiltObjects = std::vector<std::pair<SceneObject*, LifePtr>>;
  std::unique_ptr<Scene> buildScene(int index, BuiltObjects& created);
  void activateScene(std::unique_ptr<Scene> scene, const BuiltObjects& created);
  void activateBuilt(const BuiltObjects& created);
  void unloadScene(Scene& scene);
  void teardownObjects(const std::vector<SceneObject*>& objects);
  void destroyNow(SceneObject& obj);
  void destroyComponentNow(Component& c);
  void deliverDisable(SceneObject& obj);
  void freeComponentBookkeeping(Component& c);
  bool resumeRoutine(RoutineEntry& e);
  RoutineEntry* findRoutine(RoutineHandle handle) const;
  template <class F>
  void forEachLiveComponent(F&& fn);

  static inline Engine* current_ = nullptr;
  static inline std::uint64_t lastId_ = 0;
  std::uint64_t id_ = ++lastId_;

  EngineConfig config_;
  Clock clock_;
  Paths paths_;
  Prefs prefs_;
  Random random_;
  App app_;
  Settings settings_;
  MainThreadQueue mainQueue_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  std::unordered_map<std::string, std::vector<NamedEntry>, NameKeyHash, std::equal_to<>> named_;
  // The same by tag ("Untagged" is not filed); swept like the names.
  std::unordered_map<std::string, std::vector<NamedEntry>, NameKeyHash, std::equal_to<>> tagged_;
  std::size_t taggedEntries_ = 0;
  std::size_t taggedSweepAt_ = 1024;
  void sweepTags();
  std::size_t namedEntries_ = 0;
  std::size_t namedSweepAt_ = 1024;

  std::vector<BuildEntry> buildList_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  int pendingLoad_ = -1;
  std::shared_ptr<SceneLoad> backgroundLoad_;

  std::vector<Component*> registry_;
  bool registryDirty_ = false;
  std::vector<std::pair<Component*, LifePtr>> pendingStart_;
  std::vector<DelayedCall> calls_;
  // In start order (the routine pass walks this); entries stay put in memory, so a handle
  // finds its entry through the map at once, also while routines start or end around it.
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::unordered_map<std::uint64_t, RoutineEntry*> routineById_;
  std::uint64_t nextRoutineId_ = 0;
  std::vector<PendingDestroy> destroys_;
  std::unique_ptr<StateDump> stateDump_;

  int buildDepth_ = 0;
  BuiltObjects* buildSink_ = nullptr;
  std::uint64_t seq_ = 0;
  double physicsAccumulator_ = 0.0;
  bool shutDown_ = false;
};

// Shorthands for the current engine.
inline Engine& engine() {
  return Engine::get();
}
inline Clock& time() {
  return Engine::get().time();
}
inline Prefs& prefs() {
  return Engine::get().prefs();
}
inline Random& random() {
  return Engine::get().random();
}
inline void destroy(SceneObject& obj, float delay = 0.f) {
  Engine::get().destroy(obj, delay);
}
template <class A>
int sendNamed(SceneObject& obj, std::string_view name, const A& arg) {
  return Engine::get().sendNamed(obj, name, arg);
}
inline int sendNamed(SceneObject& obj, std::string_view name) {
  return Engine::get().sendNamed(obj, name);
}

// Static state that belongs to one engine: it starts afresh when a new engine runs, so every
// test (and the one engine of a real run) sees the state as at process start.
template <class State>
class PerEngine {
 public:
  State& get() {
    std::uint64_t id = Engine::current() ? Engine::current()->id() : 0;
    if (id != owner_) {
      state_ = State{};
      owner_ = id;
    }
    return state_;
  }
  State* operator->() { return &get(); }

 private:
  State state_{};
  std::uint64_t owner_ = ~std::uint64_t{0};
};

// ---- templates ----

template <class T>
T* Component::getComponent() const {
  return owner_ ? owner_->getComponent<T>() : nullptr;
}

template <class F>
bool Engine::guarded(const Component* c, const char* what, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    logFailure(c, what, std::current_exception());
    return false;
  }
}

inline bool Engine::findable(const Component* c, bool includeInactive) const {
  if (!c || !c->isAlive() || c->hookState().pendingDestroy) return false;
  const SceneObject& o = c->object();
  if (o.hidden() || o.isPendingDestroy() || !o.scene().isLoaded()) return false;
  return includeInactive || o.activeInHierarchy();
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
  for (Component* c : registry_)
    if (auto* t = dynamic_cast<T*>(c); t && findable(c, includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : registry_)
    if (auto* t = dynamic_cast<T*>(c); t && findable(c, includeInactive)) out.push_back(t);
  return out;
}

}  // namespace sp
