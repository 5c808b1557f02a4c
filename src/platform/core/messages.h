#pragma once
// Sends through typed message names (platform/core/message_name.h), checked in development
// builds: see checking().
#include <string_view>
#include <typeindex>

#include "platform/core/engine.h"
#include "platform/core/message_name.h"

namespace sp {
namespace messages {

// Whether sends are checked: on in development builds, off otherwise; tests may switch it.
bool checking();
void setChecking(bool on);
// After a send of `type` that reached `delivered` receivers on obj: logs once per name, type
// and fault an error for a send lost to receivers of another type, or one that reached none
// where the name expects a receiver.
void checkSend(SceneObject& obj, std::string_view name, std::type_index type, int delivered,
               Receivers receivers);

}  // namespace messages

// Sends the message to every receiver of its name on obj; returns how many heard it.
template <class A, class V>
int send(SceneObject& obj, const MessageName<A>& n, const V& arg) {
  static_assert(std::is_same_v<std::decay_t<V>, A>, "the message's name declares another type");
  int delivered = Engine::get().sendNamed(obj, n.name, arg);
  if (messages::checking())
    messages::checkSend(obj, n.name, std::type_index(typeid(A)), delivered, n.receivers);
  return delivered;
}
inline int send(SceneObject& obj, const MessageName<void>& n) {
  int delivered = Engine::get().sendNamed(obj, n.name);
  if (messages::checking())
    messages::checkSend(obj, n.name, std::type_index(typeid(void)), delivered, n.receivers);
  return delivered;
}

}  // namespace sp
