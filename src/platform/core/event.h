#pragma once
// Event<Args...>: a multicast notice. A listener is a (component, operation) pair or a
// function with an optional owner. Adding twice calls twice; removing once leaves one.
// A raise calls exactly the listeners present when it began, in the order they were added,
// skipping those whose owner has been destroyed since.
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

#include "platform/core/life.h"

namespace sp {

template <class... Args>
class Event {
 public:
  template <class C>
  void add(C* owner, void (C::*fn)(Args...)) {
    listeners_.push_back(Listener{owner ? owner->life() : LifePtr{}, owner, keyOf(fn),
                                  std::type_index(typeid(C)), 0,
                                  [owner, fn](Args... a) { (owner->*fn)(a...); }});
  }
  template <class C>
  void remove(C* owner, void (C::*fn)(Args...)) {
    auto key = keyOf(fn);
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->target == owner && it->key == key && it->type == std::type_index(typeid(C))) {
        listeners_.erase(it);
        return;
      }
    }
  }
  // A function listener; returns an id for remove(id). An owner makes it die with the owner.
  int add(std::function<void(Args...)> fn, const Tracked* owner = nullptr) {
    int id = ++nextId_;
    listeners_.push_back(Listener{owner ? owner->life() : LifePtr{},
                                  owner,
                                  {},
                                  std::type_index(typeid(void)),
                                  id,
                                  std::move(fn)});
    return id;
  }
  void remove(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->id == id) {
        listeners_.erase(it);
        return;
      }
    }
  }
  // Removes every listener whose owner is `owner`.
  void removeAll(const void* owner) {
    std::erase_if(listeners_, [owner](const Listener& l) { return l.target == owner; });
  }
  void clear() { listeners_.clear(); }

  void raise(Args... args) {
    std::erase_if(listeners_, [](const Listener& l) { return l.life && !l.life->alive; });
    if (listeners_.empty()) return;
    std::vector<Listener> snapshot = listeners_;
    for (auto& l : snapshot) {
      if (l.life && !l.life->alive) continue;
      l.fn(args...);
    }
  }
  void operator()(Args... args) { raise(args...); }

  int listenerCount() const {
    int n = 0;
    for (auto& l : listeners_)
      if (!l.life || l.life->alive) ++n;
    return n;
  }
  bool empty() const { return listenerCount() == 0; }

 private:
  using Key = std::array<unsigned char, 16>;
  template <class F>
  static Key keyOf(F fn) {
    static_assert(sizeof(F) <= sizeof(Key));
    Key k{};
    std::memcpy(k.data(), &fn, sizeof(F));
    return k;
  }
  struct Listener {
    LifePtr life;
    const void* target;
    Key key;
    std::type_index type;
    int id;
    std::function<void(Args...)> fn;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 0;
};

// A per-instance list of calls that a scene builder fills and a component runs in order
// (button clicks, designer-wired hooks).
template <class... Args>
class ActionList : public Event<Args...> {
 public:
  void invoke(Args... args) { this->raise(args...); }
};

}  // namespace sp
