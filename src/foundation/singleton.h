#pragma once
// The singleton bases of the long-lived managers. Each concrete T has its own static state.
#include <map>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/engine.h"

namespace singleton_text {
inline constexpr const char* kMoreThanOne =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
    "Reopening the "
    "scene might fix it.";
inline std::string neededInScene(const std::string& type, const std::string& createdText) {
  return "[Singleton] An instance of " + type + " is needed in the scene, so '" + createdText +
         "' was created with DontDestroyOnLoad.";
}
inline std::string usingExisting(const std::string& objectName) {
  return "[Singleton] Using instance already created: " + objectName;
}
}  // namespace singleton_text

namespace singleton_detail {
// Each variant's static state, fresh for every engine.
template <class SingletonState>
SingletonState& perEngine() {
  static sp::PerEngine<SingletonState> s;
  return s.get();
}
}  // namespace singleton_detail

// Registry singleton: the first enabled object of a concrete type registers itself and survives
// loads; a second copy destroys its object. Instance never searches and never creates.
template <class T>
class Singleton : public sp::Component {
 public:
  static T* Instance() {
    auto& s = state();
    if (s.quitting) return nullptr;
    std::lock_guard guard(lock());
    auto it = s.instances.find(std::type_index(typeid(T)));
    if (it == s.instances.end()) return nullptr;
    sp::Component* c = it->second.get();
    return c ? &dynamic_cast<T&>(*c) : nullptr;
  }

 protected:
  static bool Quitting() { return state().quitting; }

  virtual void OnApplicationQuitCallback() = 0;
  virtual void OnEnableCallback() = 0;

  void onEnabled() override {
    auto& s = state();
    if (s.quitting) return;
    {
      std::lock_guard guard(lock());
      auto key = std::type_index(typeid(*this));
      auto it = s.instances.find(key);
      if (it != s.instances.end() && it->second.get()) {
        // Enabling the registered object again changes nothing; any other copy goes.
        if (it->second.get() != this) sp::destroy(object());
        return;
      }
      s.instances[key] = sp::Ref<sp::Component>(this);
      engine().dontDestroyOnLoad(object());
    }
    OnEnableCallback();
  }

  void onApplicationQuit() override {
    state().quitting = true;
    OnApplicationQuitCallback();
  }

 private:
  struct SingletonState {
    bool quitting = false;
    std::map<std::type_index, sp::Ref<sp::Component>> instances;
  };
  static SingletonState& state() { return singleton_detail::perEngine<SingletonState>(); }
  static std::recursive_mutex& lock() {
    static std::recursive_mutex m;
    return m;
  }
};

namespace singleton_detail {
// Objects of type T in the loaded scenes (active ones), in creation order.
template <class T>
std::vector<T*> findAll() {
  return sp::engine().findObjectsOfType<T>();
}
template <class T>
T& createHolder(const std::string& name, bool hidden, bool persistent) {
  auto& e = sp::engine();
  sp::SceneObject& o = e.createObject(name);
  if (hidden) o.setHidden(true);
  if (persistent) e.dontDestroyOnLoad(o);
  return o.addComponent<T>();
}
}  // namespace singleton_detail

// Finds the instance in the scenes or creates one named "(singleton) " + type name.
template <class T>
class PersistantSingleton : public sp::Component {
 public:
  static T* Instance() {
    std::lock_guard guard(lock());
    auto& s = state();
    if (T* t = s.instance.get()) return t;
    auto found = singleton_detail::findAll<T>();
    s.instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
      sp::log::error(singleton_text::kMoreThanOne);
      return s.instance.get();
    }
    if (found.empty()) {
      T& t = singleton_detail::createHolder<T>(std::string("(singleton) ") + T::staticTypeName(),
                                               false, true);
      s.instance = &t;
      sp::log::info(singleton_text::neededInScene(T::staticTypeName(), t.toString()));
    } else {
      sp::log::info(singleton_text::usingExisting(s.instance->object().name()));
    }
    return s.instance.get();
  }

 protected:
  void onDestroy() override { state().applicationIsQuitting = true; }

 private:
  struct SingletonState {
    sp::Ref<T> instance;
    bool applicationIsQuitting = false;
  };
  static SingletonState& state() { return singleton_detail::perEngine<SingletonState>(); }
  static std::recursive_mutex& lock() {
    static std::recursive_mutex m;
    return m;
  }
};

// As PersistantSingleton, but none once an instance was destroyed, duplicates returned silently,
// and a created object is neither kept across loads nor logged.
template <class T>
class ExpiringSingleton : public sp::Component {
 public:
  static T* Instance() {
    auto& s = state();
    if (s.applicationIsQuitting) return nullptr;
    if (T* t = s.instance.get()) return t;
    auto found = singleton_detail::findAll<T>();
    if (!found.empty())
      s.instance = found.front();
    else
      s.instance = &singleton_detail::createHolder<T>(
          std::string("(singleton) ") + T::staticTypeName(), false, false);
    return s.instance.get();
  }

 protected:
  void onDestroy() override { state().applicationIsQuitting = true; }

 private:
  struct SingletonState {
    sp::Ref<T> instance;
    bool applicationIsQuitting = false;
  };
  static SingletonState& state() { return singleton_detail::perEngine<SingletonState>(); }
};

// Finds the instance, else creates a hidden object holding one.
template <class T>
class ComponentSingleton : public sp::Component {
 public:
  static T* Instance() {
    auto& s = state();
    if (T* t = s.instance.get()) return t;
    auto found = singleton_detail::findAll<T>();
    if (!found.empty())
      s.instance = found.front();
    else
      s.instance = &singleton_detail::createHolder<T>(T::staticTypeName(), true, false);
    return s.instance.get();
  }

 protected:
  struct SingletonState {
    sp::Ref<T> instance;
  };
  static SingletonState& state() { return singleton_detail::perEngine<SingletonState>(); }
};

// As ComponentSingleton; at creation it marks its object to survive loads, then destroys it when
// an instance exists, else becomes the instance.
template <class T>
class ComponentSingletonPersistent : public ComponentSingleton<T> {
 protected:
  void onCreate() override {
    this->engine().dontDestroyOnLoad(this->object());
    auto& s = ComponentSingleton<T>::state();
    if (T* t = s.instance.get(); t && t != this) {
      sp::destroy(this->object());
      return;
    }
    s.instance = static_cast<T*>(this);
  }
};

// The first of all objects of type T; logs when there are several; else creates a hidden one.
template <class T>
class ScriptSingleton : public sp::Component {
 public:
  static T* Instance() {
    auto& s = state();
    auto found = singleton_detail::findAll<T>();
    if (found.size() > 1)
      sp::log::error("There is more than one ", T::staticTypeName(), " in the scene.");
    if (!found.empty()) return found.front();
    if (T* t = s.created.get()) return t;
    s.created = &singleton_detail::createHolder<T>(T::staticTypeName(), true, false);
    return s.created.get();
  }

 private:
  struct SingletonState {
    sp::Ref<T> created;
  };
  static SingletonState& state() { return singleton_detail::perEngine<SingletonState>(); }
};

// Returns the stored instance only. At creation: destroys its object when an instance exists,
// else becomes the instance and survives loads.
template <class T>
class ScriptSingletonPersistent : public sp::Component {
 public:
  static T* Instance() { return state().instance.get(); }

 protected:
  void onCreate() override {
    auto& s = state();
    if (T* t = s.instance.get(); t && t != this) {
      sp::destroy(object());
      return;
    }
    s.instance = static_cast<T*>(this);
    engine().dontDestroyOnLoad(object());
  }

 private:
  struct SingletonState {
    sp::Ref<T> instance;
  };
  static SingletonState& state() { return singleton_detail::perEngine<SingletonState>(); }
};

// Finds the instance, else creates an object named with the short type name. At creation:
// destroys its object when an instance exists, else becomes the instance and survives loads.
template <class T, class Base = sp::Component>
class NamedSingleton : public Base {
 public:
  static T* Instance() {
    auto& s = state();
    if (T* t = s.instance.get()) return t;
    auto found = singleton_detail::findAll<T>();
    if (!found.empty())
      s.instance = found.front();
    else
      s.instance = &singleton_detail::createHolder<T>(T::staticTypeName(), false, false);
    return s.instance.get();
  }

 protected:
  void onCreate() override {
    auto& s = state();
    if (T* t = s.instance.get(); t && t != this) {
      sp::destroy(this->object());
      return;
    }
    s.instance = static_cast<T*>(this);
    this->engine().dontDestroyOnLoad(this->object());
  }

  struct SingletonState {
    sp::Ref<T> instance;
  };
  static SingletonState& state() { return singleton_detail::perEngine<SingletonState>(); }
};

// The empty base of SingletonPro.
class ROL : public sp::Component {};

template <class T>
class SingletonPro : public NamedSingleton<T, ROL> {};

// Becomes the instance only when none exists; never destroys, never survives loads.
template <class T, class Base = NamedSingleton<T>>
class SingletonScene : public Base {
 protected:
  void onCreate() override {
    auto& s = Base::state();
    if (!s.instance.get()) s.instance = static_cast<T*>(this);
  }
};

template <class T>
class SingletonScenePro : public SingletonScene<T, SingletonPro<T>> {};

// No accessor: subclasses read `instance()`. Becomes the instance only when none exists.
template <class T>
class SingletonInternal : public sp::Component {
 protected:
  static T* instance() { return state().instance.get(); }
  void onCreate() override {
    auto& s = state();
    if (!s.instance.get()) s.instance = static_cast<T*>(this);
  }

 private:
  struct SingletonState {
    sp::Ref<T> instance;
  };
  static SingletonState& state() { return singleton_detail::perEngine<SingletonState>(); }
};
