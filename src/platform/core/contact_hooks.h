#pragma once
// Whether a component type overrides any contact or trigger hook, known when it is added, so
// the physics world can skip gathering contacts nobody hears.
#include <type_traits>

namespace sp {

class Component;
class Collider;
struct Collision;

// Naming a hook through T gives a pointer of Component's type only when no class down to T
// redeclares it; a hook redeclared private or protected cannot be named here at all.
namespace contact_hooks {
using CollisionHook = void (Component::*)(const Collision&);
using TriggerHook = void (Component::*)(Collider&);
template <class T>
concept InheritsCollisionHooks = requires {
  &T::onCollisionBegin;
  &T::onCollisionStay;
  &T::onCollisionEnd;
}
&&std::is_same_v<decltype(&T::onCollisionBegin), CollisionHook>&&
    std::is_same_v<decltype(&T::onCollisionStay), CollisionHook>&&
        std::is_same_v<decltype(&T::onCollisionEnd), CollisionHook>;
template <class T>
concept InheritsTriggerHooks = requires {
  &T::onTriggerBegin;
  &T::onTriggerStay;
  &T::onTriggerEnd;
}
&&std::is_same_v<decltype(&T::onTriggerBegin), TriggerHook>&&
    std::is_same_v<decltype(&T::onTriggerStay), TriggerHook>&&
        std::is_same_v<decltype(&T::onTriggerEnd), TriggerHook>;
}  // namespace contact_hooks

template <class T>
constexpr bool overridesContactHooks =
    !(contact_hooks::InheritsCollisionHooks<T> && contact_hooks::InheritsTriggerHooks<T>);

}  // namespace sp
