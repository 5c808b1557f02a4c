#pragma once
// Ref<T>: a weak handle to a scene object, transform or component. It reads as empty once its
// target is destroyed; dereferencing an empty one throws MissingReference naming the field.
#include <type_traits>
#include <typeinfo>

#include "platform/core/errors.h"
#include "platform/core/life.h"

namespace sp {

template <class T>
class Ref {
 public:
  Ref() = default;
  // A named, empty field: Ref<Text> statusLabel{"statusLabel"};
  explicit Ref(const char* fieldName) : field_(fieldName) {}
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : life_(other.lifeToken()), ptr_(other.raw()) {}

  // Assignment keeps the field name.
  Ref& operator=(T* target) {
    reset(target);
    return *this;
  }
  Ref& operator=(T& target) {
    reset(&target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    reset(nullptr);
    return *this;
  }
  Ref& operator=(const Ref& other) {
    life_ = other.life_;
    ptr_ = other.ptr_;
    if (!field_) field_ = other.field_;
    return *this;
  }
  Ref(const Ref& other) = default;
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref& operator=(const Ref<U>& other) {
    life_ = other.lifeToken();
    ptr_ = other.raw();
    return *this;
  }

  void reset(T* target) {
    if (target && target->isAlive()) {
      life_ = target->life();
      ptr_ = target;
    } else {
      life_.reset();
      ptr_ = nullptr;
    }
  }

  // Null once the target is destroyed.
  T* get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  bool isSet() const { return get() != nullptr; }

  T& operator*() const { return require(); }
  T* operator->() const { return &require(); }
  T& require() const {
    T* p = get();
    if (!p) throw MissingReference(field_ ? field_ : "", typeid(T).name());
    return *p;
  }

  template <class U>
  Ref<U> as() const {
    Ref<U> r;
    if (T* p = get()) r = dynamic_cast<U*>(p);
    return r;
  }

  const char* fieldName() const { return field_; }
  void setFieldName(const char* name) { field_ = name; }

  // For conversions; not for game code.
  const LifePtr& lifeToken() const { return life_; }
  T* raw() const { return ptr_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  LifePtr life_;
  T* ptr_ = nullptr;
  const char* field_ = nullptr;
};

}  // namespace sp
