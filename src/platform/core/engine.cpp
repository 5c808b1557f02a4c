#include "platform/core/engine.h"

#include "platform/io/files.h"

#include <nlohmann/json.hpp>

#include "platform/core/state_dump.h"

#include <algorithm>

namespace sp {

namespace {
// With the 0.02 s step this covers 0.16 s of scaled time in one frame.
constexpr int kMaxPhysicsStepsPerFrame = 8;
// Bounds the entries looked at in one processDestroys call, in case destroy hooks keep queuing
// more. Entries past the bound keep their life token and so wait for the next call.
constexpr int kMaxDestroyPasses = 1 << 20;

// Parents come before their children. onActiveChanged depends on this order, because each object
// reads its parent's flag after that flag has been updated.
void collectPreOrder(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (auto& c : o.children()) collectPreOrder(*c, out);
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      app_(*this),
      stateDump_(std::make_unique<StateDump>([this](nlohmann::json& j) { fillDumpHeader(j); })) {
  current_ = this;
  paths_.setPersistentDir(config_.persistentDir.empty() ? Paths::defaultPersistentDir()
                                                        : config_.persistentDir);
  paths_.setDataDir(config_.dataDir.empty() ? Paths::defaultDataDir(config_.executablePath)
                                            : config_.dataDir);
  if (config_.loadSettingsFile) settings_.loadFile(paths_.dataFile("settings.json"));
  random_.seed(config_.seed);
  // A write killed between its temporary file and the rename leaves the temporary behind.
  files::sweepTempFiles(paths_.persistentDir(), 1);
  prefs_.load(paths_.persistentFile("prefs.json"));
  // An older layout is rewritten at once, so the file on disk is of this build's layout.
  if (prefs_.migrated() && !prefs_.save())
    log::error("Cannot rewrite the preferences in the new layout: ", prefs_.path());
  persistent_ = std::make_unique<Scene>(*this, "Persistent", Scene::kPersistentIndex);
  persistent_->setLoaded(true);
}

// Systems are freed while current_ still points here, so their destructors can reach the engine.
// The check at the end leaves a newer engine in place if one has been constructed since.
Engine::~Engine() {
  shutdown();
  systems_.clear();
  if (current_ == this) current_ = nullptr;
}

Engine& Engine::get() {
  if (!current_) throw std::logic_error("No engine is running");
  return *current_;
}

// ---------------------------------------------------------------- frame loop

void Engine::frame() {
  frame(config_.frameDt);
}

void Engine::frame(float dt) {
  if (shutDown_) return;
  clock_.beginFrame(dt);
  // The size is read again on each turn, so a system added by another system's callback is visited
  // in the same pass, and growth of the vector does no harm.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onFrameStart();
  mainQueue_.drain([this](std::exception_ptr e) { logFailure(nullptr, "main-thread task", e); });
  runStarts();
  runPhysicsSteps();

  // Hooks can append to the registry but never shift it: a component freed during the pass leaves
  // a null in its slot, hence the null test. Components attached by these hooks have not started
  // yet, so their first update comes in a later frame.
  const std::size_t n = registry_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (!c || !c->hookState().started || !c->isActiveAndEnabled()) continue;
    guarded(c, "onUpdate", [c] { c->onUpdate(); });
  }
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onUpdate();
  runDelayedCalls();
  runRoutines();
  const std::size_t m = registry_.size();
  for (std::size_t i = 0; i < m; ++i) {
    Component* c = registry_[i];
    if (!c || !c->hookState().started || !c->isActiveAndEnabled()) continue;
    guarded(c, "onPostUpdate", [c] { c->onPostUpdate(); });
  }
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onPostUpdate();
  // Compacting moves registry entries, so it waits until the hook passes above are over. It
  // follows the destroys to collect the slots they have just emptied.
  processDestroys(true);
  compactRegistry();
  processSceneSwitch();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onFrameEnd();
  // A quit requested anywhere in the frame lets the rest of that frame finish first.
  if (app_.quitRequested()) shutdown();
}

void Engine::runFrames(int n) {
  for (int i = 0; i < n && !shutDown_; ++i) frame();
}

// The 1e-9 tolerance keeps rounding in the summed time from costing an extra frame. The guard ends
// the loop if game time stands still, for example at a time scale of zero.
void Engine::runGameSeconds(double seconds) {
  double end = clock_.time() + seconds;
  int guard = 0;
  while (!shutDown_ && clock_.time() + 1e-9 < end && guard++ < 100000000) frame();
}

// The queue is swapped out first, so components enabled by a start hook land in a fresh queue and
// start next frame. One that is inactive now loses its place, and enabling it again queues it
// again. Toggling can queue a component twice; the started flag makes the second entry a no-op.
void Engine::runStarts() {
  if (pendingStart_.empty()) return;
  std::vector<std::pair<Component*, LifePtr>> list;
  list.swap(pendingStart_);
  for (auto& [c, life] : list) {
    if (!life->alive) continue;
    auto& h = c->hookState();
    if (h.started || !c->isActiveAndEnabled()) continue;
    h.started = true;
    guarded(c, "onStart", [c] { c->onStart(); });
  }
}

// Unused time carries over to the next frame. With 1/60 s frames and a 0.02 s step, the first
// frame runs no step, the second reaches 0.0333 and runs one, leaving 0.0133, and the third
// reaches 0.03 and runs one, leaving 0.01.
void Engine::runPhysicsSteps() {
  physicsAccumulator_ += clock_.deltaTime();
  const double step = clock_.fixedDeltaTime();
  int steps = 0;
  while (physicsAccumulator_ + 1e-9 >= step) {
    // With 0.5 s accumulated and a 0.02 s step, eight steps run and the remaining 0.34 s is
    // discarded.
    if (++steps > kMaxPhysicsStepsPerFrame) {
      physicsAccumulator_ = 0.0;  // falling behind: drop the backlog rather than spiral
      break;
    }
    physicsAccumulator_ -= step;
    clock_.setInPhysicsStep(true);
    const std::size_t n = registry_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = registry_[i];
      if (!c || !c->hookState().started || !c->isActiveAndEnabled()) continue;
      guarded(c, "onPhysicsStep", [c] { c->onPhysicsStep(); });
    }
    for (std::size_t i = 0; i < systems_.size(); ++i)
      systems_[i]->onPhysicsStep(static_cast<float>(step));
    clock_.setInPhysicsStep(false);
  }
}

// ---------------------------------------------------------------- hooks

void Engine::logFailure(const Component* c, const char* what, std::exception_ptr e) {
  std::string where = c ? c->toString() + "." + what : std::string(what);
  // An exception_ptr reveals its type only when rethrown. Handlers are tried from the top, so the
  // specific one stands before the general ones.
  try {
    std::rethrow_exception(e);
  } catch (const MissingReference& m) {
    log::error(where, ": ", m.what());
  } catch (const std::exception& x) {
    log::error(where, " failed: ", x.what());
  } catch (...) {
    log::error(where, " failed with an unknown exception");
  }
}

// Registration happens even while building; only the hooks are held back. The stored index lets
// freeComponentBookkeeping clear the slot without a search. On an inactive object the hooks wait
// until it is activated.
void Engine::onComponentAttached(Component& c) {
  c.hookState().registryIndex = static_cast<int>(registry_.size());
  registry_.push_back(&c);
  if (building()) return;
  SceneObject& o = c.object();
  if (!o.activeInHierarchy() || !o.scene().isLoaded()) return;
  runCreateAndEnable({&o});
}

// Life tokens are taken for the whole list before the first hook runs, since a hook on one object
// may free another further on. Attaching a component inside a hook re-enters this function for the
// same object; each flag is set before its hook so that the nested run does not deliver it again.
void Engine::runCreateAndEnable(const std::vector<SceneObject*>& objects) {
  std::vector<LifePtr> lives;
  lives.reserve(objects.size());
  for (SceneObject* o : objects) lives.push_back(o->life());
  for (std::size_t k = 0; k < objects.size(); ++k) {
    if (!lives[k]->alive) continue;
    SceneObject* o = objects[k];
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      if (!o->activeInHierarchy() || o->isPendingDestroy()) break;
      Component* c = o->components()[i].get();
      auto& h = c->hookState();
      if (h.pendingDestroy) continue;
      if (!h.created) {
        h.created = true;
        guarded(c, "onCreate", [c] { c->onCreate(); });
        // The create hook may have freed or deactivated its own object. The life test must come
        // first, as o may dangle. Components not reached here get their hooks at the next
        // activation.
        if (!lives[k]->alive || !o->activeInHierarchy()) break;
      }
      // A disabled component on an active object still gets its create hook, but neither enable
      // nor start until it is enabled.
      if (c->enabled() && !h.enabledDelivered) {
        h.enabledDelivered = true;
        // Queued before the enable hook runs, because that hook may free the component.
        if (!h.started) pendingStart_.emplace_back(c, c->life());
        guarded(c, "onEnabled", [c] { c->onEnabled(); });
        if (!lives[k]->alive) break;
      }
    }
  }
}

// Only components that were told of being enabled are told of being disabled. Their routines stop
// either way, and before the hook, so a routine begun inside onDisabled is not stopped here.
void Engine::deliverDisable(SceneObject& o) {
  for (std::size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    auto& h = c->hookState();
    if (h.routineCount > 0) stopRoutinesOf(*c);
    if (!h.enabledDelivered) continue;
    h.enabledDelivered = false;
    guarded(c, "onDisabled", [c] { c->onDisabled(); });
  }
}

// Flags are settled for the whole subtree before any hook runs, so hooks see a consistent
// hierarchy. A child switched off itself stays inactive when its parent is activated, so it is in
// neither list and gets no hook.
void Engine::onActiveChanged(SceneObject& obj, bool) {
  std::vector<SceneObject*> subtree;
  collectPreOrder(obj, subtree);
  std::vector<SceneObject*> gained, lost;
  for (SceneObject* o : subtree) {
    bool parentActive = !o->parent() || o->parent()->activeInHierarchy();
    bool now = o->activeSelf() && parentActive;
    if (now != o->activeInHierarchy()) {
      o->setActiveInHierarchyFlag(now);
      (now ? gained : lost).push_back(o);
    }
  }
  // During a build the flags above are still updated; only the hooks are left to whoever started
  // the build.
  if (building() || !obj.scene().isLoaded()) return;
  for (SceneObject* o : lost) deliverDisable(*o);
  if (!gained.empty()) runCreateAndEnable(gained);
}

void Engine::onComponentEnabledChanged(Component& c) {
  if (building()) return;
  SceneObject& o = c.object();
  if (!o.activeInHierarchy() || !o.scene().isLoaded() || c.hookState().pendingDestroy) return;
  auto& h = c.hookState();
  if (c.enabled() && !h.enabledDelivered) {
    if (!h.created) {
      h.created = true;
      guarded(&c, "onCreate", [&c] { c.onCreate(); });
    }
    // The create hook may have changed enabled itself, which re-enters this function. If it
    // switched the component off, no enable is due; if it switched it off and on, the nested call
    // has already delivered it.
    if (!c.enabled() || h.enabledDelivered) return;
    h.enabledDelivered = true;
    if (!h.started) pendingStart_.emplace_back(&c, c.life());
    guarded(&c, "onEnabled", [&c] { c.onEnabled(); });
  } else if (!c.enabled() && h.enabledDelivered) {
    h.enabledDelivered = false;
    guarded(&c, "onDisabled", [&c] { c.onDisabled(); });
  }
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::createObject(std::string name) {
  Scene& s = active_ ? *active_ : *persistent_;
  return s.createObject(std::move(name));
}

SceneObject& Engine::instantiate(const TemplateRef& t, const Vec3& pos, const Quat& rot,
                                 SceneObject* parent, bool active) {
  if (!t) throw MissingReference("template", "Template");
  return instantiate(*t, pos, rot, parent, active);
}

SceneObject& Engine::instantiate(const Template& t, const Vec3& pos, const Quat& rot,
                                 SceneObject* parent, bool active) {
  Scene& s = parent ? parent->scene() : (active_ ? *active_ : *persistent_);
  SceneObject* root;
  BuiltObjects created;
  // Only the outermost build installs a sink. A template that instantiates others while building
  // adds their objects to that same list, and the nested calls skip activation because the depth
  // is still above zero.
  BuiltObjects* outer = buildSink_;
  if (!outer) buildSink_ = &created;
  ++buildDepth_;
  try {
    root = &s.createObject(t.name + "(Clone)");
    if (parent) root->setParent(parent, false);
    root->transform().setPosition(pos);
    root->transform().setRotation(rot);
    if (!active) root->setActive(false);
    if (t.build) t.build(*root);
  } catch (...) {
    // Both exits restore depth and sink. A depth left raised would hold back the hooks of
    // everything created later, and the sink would point at a dead local.
    --buildDepth_;
    buildSink_ = outer;
    throw;
  }
  --buildDepth_;
  buildSink_ = outer;
  if (!building() && s.isLoaded()) activateBuilt(created);
  return *root;
}

// Without a delay the object is marked at once, so lookups skip it and further calls are ignored.
// With a delay it stays unmarked until due: a call at time 10 with delay 2 falls due at 12, and an
// immediate destroy in between still works, leaving the older entry to find a dead token.
void Engine::destroy(SceneObject& obj, float delay) {
  if (!obj.isAlive() || obj.isPendingDestroy()) return;
  if (delay <= 0.f) obj.markPendingDestroy();
  destroys_.push_back({obj.life(), &obj, nullptr, clock_.time() + std::max(0.f, delay)});
}

void Engine::destroy(Component& c, float delay) {
  if (!c.isAlive() || c.hookState().pendingDestroy) return;
  if (delay <= 0.f) c.hookState().pendingDestroy = true;
  destroys_.push_back({c.life(), nullptr, &c, clock_.time() + std::max(0.f, delay)});
}

void Engine::processDestroys(bool) {
  const double now = clock_.time();
  int guard = 0;
  for (std::size_t i = 0; i < destroys_.size() && guard < kMaxDestroyPasses; ++i, ++guard) {
    // Copied because the hooks run below may call destroy and make the vector reallocate. Such new
    // entries are reached in this same pass if already due. A reset token in the vector marks an
    // entry as handled, and the erase at the end removes those.
    PendingDestroy d = destroys_[i];
    if (!d.life->alive) {
      destroys_[i].life.reset();
      continue;
    }
    if (d.due > now + 1e-9) continue;
    destroys_[i].life.reset();
    if (d.obj)
      destroyNow(*d.obj);
    else if (d.comp)
      destroyComponentNow(*d.comp);
  }
  std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.life; });
}

// Works in rounds over the whole set: mark, disable, destroy hooks, then bookkeeping. A hook can
// therefore still reach the other objects being torn down, and its own destroy calls on them are
// ignored. Components that never had their create hook get no destroy hook.
void Engine::teardownObjects(const std::vector<SceneObject*>& objects) {
  std::vector<LifePtr> lives;
  for (SceneObject* o : objects) {
    lives.push_back(o->life());
    o->markPendingDestroy();
  }
  for (std::size_t k = 0; k < objects.size(); ++k)
    if (lives[k]->alive && objects[k]->activeInHierarchy()) deliverDisable(*objects[k]);
  for (std::size_t k = 0; k < objects.size(); ++k) {
    if (!lives[k]->alive) continue;
    SceneObject* o = objects[k];
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      auto& h = c->hookState();
      if (h.routineCount > 0) stopRoutinesOf(*c);
      if (h.created && !h.destroyDelivered) {
        h.destroyDelivered = true;
        guarded(c, "onDestroy", [c] { c->onDestroy(); });
      }
    }
  }
  for (std::size_t k = 0; k < objects.size(); ++k) {
    if (!lives[k]->alive) continue;
    for (auto& c : objects[k]->components()) freeComponentBookkeeping(*c);
  }
}

void Engine::destroyNow(SceneObject& obj) {
  std::vector<SceneObject*> subtree;
  collectPreOrder(obj, subtree);
  LifePtr life = obj.life();
  teardownObjects(subtree);
  // A hook may already have freed the object. Otherwise ownership is taken from the parent or the
  // scene, and dropping it frees the object with its children, whose registry slots are already
  // cleared.
  if (!life->alive) return;
  std::unique_ptr<SceneObject> owned =
      obj.parent() ? obj.parent()->releaseChild(&obj) : obj.scene().releaseRoot(&obj);
  owned.reset();
}

void Engine::destroyComponentNow(Component& c) {
  LifePtr life = c.life();
  // This reference points into the component, so each hook that might free it is followed by a
  // life test before h is used again.
  auto& h = c.hookState();
  h.pendingDestroy = true;
  if (h.enabledDelivered) {
    h.enabledDelivered = false;
    guarded(&c, "onDisabled", [&c] { c.onDisabled(); });
  }
  if (!life->alive) return;
  if (h.routineCount > 0) stopRoutinesOf(c);
  if (h.created && !h.destroyDelivered) {
    h.destroyDelivered = true;
    guarded(&c, "onDestroy", [&c] { c.onDestroy(); });
  }
  if (!life->alive) return;
  freeComponentBookkeeping(c);
  auto owned = c.object().detachComponent(&c);
  owned.reset();
}

void Engine::freeComponentBookkeeping(Component& c) {
  auto& h = c.hookState();
  // Clears the slot only if it still holds this component. It is set to null rather than erased so
  // that loops in progress keep their positions.
  if (h.registryIndex >= 0 && static_cast<std::size_t>(h.registryIndex) < registry_.size() &&
      registry_[static_cast<std::size_t>(h.registryIndex)] == &c) {
    registry_[static_cast<std::size_t>(h.registryIndex)] = nullptr;
    registryDirty_ = true;
  }
  h.registryIndex = -1;
  // Only components with calls pending look through the list: tearing down a scene stays
  // linear in its components and calls.
  if (h.callCount > 0) cancelAllCalls(c);
  if (h.routineCount > 0) stopRoutinesOf(c);
  c.markDestroyed();
}

void Engine::compactRegistry() {
  if (!registryDirty_) return;
  registryDirty_ = false;
  // Order is kept, so hooks go on running in attachment order. For example A, null, B becomes A,
  // B, and B's stored index changes from 2 to 1.
  std::erase(registry_, nullptr);
  for (std::size_t i = 0; i < registry_.size(); ++i)
    registry_[i]->hookState().registryIndex = static_cast<int>(i);
}

// ---------------------------------------------------------------- lookups

std::vector<Scene*> Engine::loadedScenes() const {
  // The order matters to lookups: a match in the active scene wins over one in the persistent
  // scene.
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  out.push_back(persistent_.get());
  return out;
}

namespace {
// Depth first, parent before children. An object that is hidden, doomed or inactive is passed over
// itself, but its children are still searched.
SceneObject* firstNamed(SceneObject& o, std::string_view name, bool includeInactive) {
  if (!o.hidden() && !o.isPendingDestroy() && o.name() == name &&
      (includeInactive || o.activeInHierarchy()))
    return &o;
  for (auto& c : o.children())
    if (SceneObject* f = firstNamed(*c, name, includeInactive)) return f;
  return nullptr;
}
}  // namespace

SceneObject* Engine::findObjectInOrder(std::string_view name, bool includeInactive) const {
  for (Scene* s : loadedScenes())
    for (auto& r : s->roots())
      if (SceneObject* f = firstNamed(*r, name, includeInactive)) return f;
  return nullptr;
}

SceneObject* Engine::findObject(std::string_view name, bool includeInactive) const {
  // The index narrows the search to the objects of that name; only when several of them
  // qualify does the order of the scenes decide.
  auto it = named_.find(name);
  if (it == named_.end()) return nullptr;
  SceneObject* found = nullptr;
  for (const NamedEntry& e : it->second) {
    // An object renamed away and back is filed twice under the same name, so meeting it again must
    // not count as a second match.
    if (!e.life->alive || e.obj == found) continue;
    SceneObject* o = e.obj;
    if (o->name() != name || o->hidden() || o->isPendingDestroy()) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    // Objects of a scene that is built but not yet active are in the index too, and must not be
    // found.
    if (&o->scene() != active_.get() && &o->scene() != persistent_.get()) continue;
    if (found) return findObjectInOrder(name, includeInactive);
    found = o;
  }
  return found;
}

void Engine::noteNamed(SceneObject& obj) {
  if (++namedEntries_ >= namedSweepAt_) sweepNames();
  named_[obj.name()].push_back({&obj, obj.life()});
}

void Engine::sweepNames() {
  namedEntries_ = 0;
  for (auto it = named_.begin(); it != named_.end();) {
    std::erase_if(it->second, [&key = it->first](const NamedEntry& e) {
      return !e.life->alive || e.obj->name() != key;
    });
    namedEntries_ += it->second.size();
    it = it->second.empty() ? named_.erase(it) : std::next(it);
  }
  // The next sweep waits until the index has doubled: 3000 surviving entries put it at 6000, while
  // 512 or fewer put it at 1024. This spreads the cost of a sweep over many additions.
  namedSweepAt_ = std::max<std::size_t>(1024, 2 * namedEntries_);
}

void Engine::noteTagged(SceneObject& obj) {
  if (obj.tag() == "Untagged") return;
  if (++taggedEntries_ >= taggedSweepAt_) sweepTags();
  tagged_[obj.tag()].push_back({&obj, obj.life()});
}

void Engine::sweepTags() {
  taggedEntries_ = 0;
  for (auto it = tagged_.begin(); it != tagged_.end();) {
    std::erase_if(it->second, [&key = it->first](const NamedEntry& e) {
      return !e.life->alive || e.obj->tag() != key;
    });
    taggedEntries_ += it->second.size();
    it = it->second.empty() ? tagged_.erase(it) : std::next(it);
  }
  taggedSweepAt_ = std::max<std::size_t>(1024, 2 * taggedEntries_);
}

namespace {
// Where an object comes in its scene's walk (roots in order, parents before children): the
// positions among the siblings from the root down.
std::vector<std::size_t> walkPosition(const SceneObject& o) {
  std::vector<std::size_t> path;
  for (const SceneObject* at = &o; at; at = at->parent()) {
    const auto& siblings = at->parent() ? at->parent()->children() : at->scene().roots();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [at](const std::unique_ptr<SceneObject>& c) { return c.get() == at; });
    path.push_back(static_cast<std::size_t>(it - siblings.begin()));
  }
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

// Gathers every match to return the first, so it costs as much as findAllWithTag.
SceneObject* Engine::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  if (tag == "Untagged") {
    for (Scene* s : loadedScenes())
      for (SceneObject* o : s->allObjects())
        if (!o->hidden() && !o->isPendingDestroy() && o->activeInHierarchy() && o->compareTag(tag))
          out.push_back(o);
    return out;
  }
  // From the index, in the order a walk of the loaded scenes would meet them.
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return out;
  for (const NamedEntry& e : it->second) {
    if (!e.life->alive) continue;
    SceneObject* o = e.obj;
    if (!o->compareTag(tag) || o->hidden() || o->isPendingDestroy() || !o->activeInHierarchy())
      continue;
    if (&o->scene() != active_.get() && &o->scene() != persistent_.get()) continue;
    out.push_back(o);
  }
  // An object retagged back and forth is filed more than once.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  if (out.size() > 1) {
    std::vector<std::pair<std::vector<std::size_t>, SceneObject*>> keyed;
    keyed.reserve(out.size());
    for (SceneObject* o : out) {
      auto path = walkPosition(*o);
      path.insert(path.begin(), &o->scene() == active_.get() ? 0 : 1);
      keyed.emplace_back(std::move(path), o);
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
  }
  return out;
}

// ---------------------------------------------------------------- messages

int Engine::dispatchMessage(SceneObject& obj, std::string_view name, std::type_index type,
                            const void* arg) {
  if (!obj.activeInHierarchy() || obj.isPendingDestroy()) return 0;
  struct Target {
    Component* c;
    LifePtr life;
    std::function<void(const void*)> fn;
  };
  // Targets are collected, with copies of their handlers, before any is called, since a handler
  // may add or remove components. A handler declared for void takes a message of any type; others
  // need the exact argument type, so a message without an argument reaches only void handlers.
  std::vector<Target> targets;
  for (auto& c : obj.components()) {
    for (auto& h : c->messageHandlers()) {
      if (h.name == name && (h.argType == type || h.argType == std::type_index(typeid(void))))
        targets.push_back({c.get(), c->life(), h.call});
    }
  }
  int n = 0;
  for (auto& t : targets) {
    if (!t.life->alive) continue;
    // Counts handlers called, including those that throw, so one component can count more than
    // once.
    ++n;
    guarded(t.c, "message", [&] { t.fn(arg); });
  }
  return n;
}

// ---------------------------------------------------------------- dump

void Engine::fillDumpHeader(nlohmann::json& j) const {
  j["frame"] = clock_.frameCount();
  j["gameTime"] = clock_.time();
  j["timeScale"] = clock_.timeScale();
  j["activeScene"] = active_ ? active_->name() : "";
  j["activeSceneBuildIndex"] = active_ ? active_->buildIndex() : -1;
  nlohmann::json opened = nlohmann::json::array();
  for (auto& r : app_.openRequests())
    opened.push_back({{"address", r.address}, {"allowed", r.allowed}, {"opened", r.opened}});
  j["openedAddresses"] = opened;
}

// ---------------------------------------------------------------- quit

void Engine::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  stateDump_->takeQuitDump();
  const std::size_t n = registry_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    guarded(c, "onApplicationQuit", [c] { c->onApplicationQuit(); });
  }
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->onQuit();
  prefs_.save();
  if (active_) {
    unloadScene(*active_);
    active_.reset();
  }
  unloadScene(*persistent_);
  backgroundLoad_.reset();
  for (auto& r : routines_)
    if (r->root) r->root.destroy();
  routines_.clear();
  routineById_.clear();
  calls_.clear();
  prefs_.save();
}

}  // namespace sp
