#pragma once
// Component: behaviour attached to a scene object. The engine calls its hooks; see
// docs/architecture.md for when each one runs.
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/contact_hooks.h"
#include "platform/core/life.h"
#include "platform/core/message_name.h"
#include "platform/core/routine.h"

namespace sp {

class SceneObject;
class Transform;
class Engine;
class Collider;
struct Collision;

// Declares a component type's name once; the full and the short type name are this name.
#define SP_COMPONENT(Name)                        \
 public:                                          \
  static constexpr const char* staticTypeName() { \
    return #Name;                                 \
  }                                               \
  const char* typeName() const override {         \
    return #Name;                                 \
  }                                               \
                                                  \
 private:

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  virtual const char* typeName() const = 0;

  SceneObject& object() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;
  // The object's name, " (", the type name and ")".
  std::string toString() const;

  bool enabled() const { return enabled_; }
  // Runs onEnabled/onDisabled at once when the object is active.
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;

  // Hooks. An inactive object gets none; a disabled component gets no per-frame ones.
  virtual void onCreate() {}
  virtual void onEnabled() {}
  virtual void onDisabled() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onPostUpdate() {}
  virtual void onPhysicsStep() {}
  virtual void onCollisionBegin(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionEnd(const Collision&) {}
  virtual void onTriggerBegin(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerEnd(Collider&) {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool paused) {}
  virtual void onApplicationQuit() {}

  // Delayed calls of this component's own operations, by name, on game time.
  // A delay of 0 runs in the next frame. They go on while the component is disabled or its
  // object inactive, and die with the component.
  template <class C>
  void callLater(std::string_view name, float delay, void (C::*fn)()) {
    callLater(name, delay, [c = static_cast<C*>(this), fn] { (c->*fn)(); });
  }
  template <class C>
  void callRepeating(std::string_view name, float firstDelay, float period, void (C::*fn)()) {
    callRepeating(name, firstDelay, period, [c = static_cast<C*>(this), fn] { (c->*fn)(); });
  }
  void callLater(std::string_view name, float delay, std::function<void()> fn);
  void callRepeating(std::string_view name, float firstDelay, float period,
                     std::function<void()> fn);
  void cancelCall(std::string_view name);
  void cancelAllCalls();
  bool isCallPending(std::string_view name) const;
  bool isAnyCallPending() const;

  // Routines. They stop when this object is deactivated or destroyed.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle& handle);
  void stopAllRoutines();
  bool isRoutineRunning(const RoutineHandle& handle) const;

  // Message handlers by name, reached by sendNamed(object, name, arg).
  template <class A, class C>
  void onMessage(std::string name, void (C::*fn)(A)) {
    using Arg = std::decay_t<A>;
    handlers_.push_back({std::move(name), std::type_index(typeid(Arg)),
                         [c = static_cast<C*>(this), fn](const void* a) {
                           (c->*fn)(*static_cast<const Arg*>(a));
                         }});
  }
  template <class C>
  void onMessage(std::string name, void (C::*fn)()) {
    handlers_.push_back({std::move(name), std::type_index(typeid(void)),
                         [c = static_cast<C*>(this), fn](const void*) { (c->*fn)(); }});
  }
  // The same through a typed name (platform/core/message_name.h): the handler must take the
  // name's type.
  template <class A, class C, class P>
  void onMessage(const MessageName<A>& name, void (C::*fn)(P)) {
    static_assert(std::is_same_v<std::decay_t<P>, A>, "the message's name declares another type");
    onMessage<P>(std::string(name.name), fn);
  }
  template <class C>
  void onMessage(const MessageName<void>& name, void (C::*fn)()) {
    onMessage(std::string(name.name), fn);
  }

  struct MessageHandler {
    std::string name;
    std::type_index argType;
    std::function<void(const void*)> call;
  };
  const std::vector<MessageHandler>& messageHandlers() const { return handlers_; }

  // Engine bookkeeping; not for game code.
  struct HookState {
    bool created = false;
    bool enabledDelivered = false;
    bool started = false;
    bool destroyDelivered = false;
    bool pendingDestroy = false;
    int registryIndex = -1;
    int routineCount = 0;
    int callCount = 0;  // delayed calls pending (not cancelled, not yet fired if once)
  };
  // Whether this component may handle contact or trigger notices: false only when its type
  // is known (added through addComponent<T>) not to override any of those hooks, so the
  // physics world can skip gathering contacts nobody hears.
  bool hearsContacts() const { return hearsContacts_; }
  void setHearsContacts(bool on) { hearsContacts_ = on; }
  HookState& hookState() { return hook_; }
  const HookState& hookState() const { return hook_; }
  void setOwner(SceneObject* o) { owner_ = o; }
  void markDestroyed() { markDead(); }

 private:
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool hearsContacts_ = true;
  HookState hook_;
  std::vector<MessageHandler> handlers_;
};

}  // namespace sp
