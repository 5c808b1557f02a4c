#include "platform/core/messages.h"

#include <mutex>
#include <set>
#include <string>
#include <tuple>

#include "platform/core/log.h"

namespace sp::messages {
namespace {

#ifdef SP_DEVELOPMENT_BUILD
constexpr bool kCheckingByDefault = true;
#else
constexpr bool kCheckingByDefault = false;
#endif

struct State {
  bool checking = kCheckingByDefault;
  std::set<std::tuple<std::string, std::string, int>> reported;
};
PerEngine<State> state;

std::string typeName(std::type_index t) {
  if (t == std::type_index(typeid(void))) return "no argument";
  if (t == std::type_index(typeid(int))) return "int";
  if (t == std::type_index(typeid(float))) return "float";
  if (t == std::type_index(typeid(std::string))) return "string";
  return t.name();
}

}  // namespace

bool checking() {
  return state->checking;
}

void setChecking(bool on) {
  state->checking = on;
}

void checkSend(SceneObject& obj, std::string_view name, std::type_index type, int delivered,
               Receivers receivers) {
  if (delivered > 0 || !obj.activeInHierarchy()) return;
  std::string others;
  for (auto& c : obj.components())
    for (auto& h : c->messageHandlers())
      if (h.name == name && h.argType != type) {
        if (!others.empty()) others += ", ";
        others += typeName(h.argType);
      }
  int fault = others.empty() ? 1 : 0;
  if (fault == 1 && receivers != Receivers::expected) return;
  if (!state->reported.emplace(std::string(name), typeName(type), fault).second) return;
  if (fault == 0)
    log::error("message \"", name, "\" sent with ", typeName(type), " to ", obj.name(),
               " reached no receiver: its receivers take ", others);
  else
    log::error("message \"", name, "\" sent with ", typeName(type), " to ", obj.name(),
               " reached no receiver, and the scene expects one");
}

}  // namespace sp::messages
