/*
 * Keeps a single reward code in the preferences, so a new request replaces the one before.
 */
#include "services/reward_codes.h"

#include "platform/core/engine.h"

namespace reward_codes {

int current() {
  return sp::prefs().getInt(kKey, 0);
}

void request(int code) {
  sp::prefs().setInt(kKey, code);
}

bool isMine(int code) {
  return current() == code;
}

}  // namespace reward_codes
