#pragma once
// A message's name with its argument's type, declared once so that senders and receivers agree
// on both (the game's names are in src/foundation/message_names.h). Receivers register with
// Component::onMessage(name, fn); senders use sp::send (platform/core/messages.h), which in
// development builds logs, once each, a send that reached no receiver because the object's
// receivers of that name take another argument type, and one that reached none where the name
// expects a receiver.
#include <string_view>

namespace sp {

enum class Receivers { optional, expected };

template <class A = void>
struct MessageName {
  using Arg = A;
  std::string_view name;
  Receivers receivers = Receivers::optional;
};

}  // namespace sp
