#pragma once
// How the packages' weapons deliver damage: a message by name ("TakeDamage", "ApplyDamage")
// with an int or a float, chosen per weapon so each reaches the receivers it is meant for.
#include <string>

#include "platform/core/engine.h"

namespace sp {

enum class DamageArg { Int, Float };

struct DamageMessage {
  std::string name = "TakeDamage";
  DamageArg arg = DamageArg::Float;

  // Sends `amount` to the object; returns how many receivers ran.
  int send(SceneObject& target, float amount) const {
    if (arg == DamageArg::Int) return sendNamed(target, name, static_cast<int>(amount));
    return sendNamed(target, name, amount);
  }
};

// Who dealt a hit and how much: what an enemy hands the character.
struct DamageRecord {
  Ref<Transform> sender;
  int damage = 0;
};

}  // namespace sp
