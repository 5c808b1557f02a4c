#include "vehicles/car_destruction_script.h"

namespace {
struct Statics {
  sp::Event<int, EnemyType> carExploded;
  sp::Event<> flyingCarExploded;
};
sp::PerEngine<Statics> statics;
}  // namespace

sp::Event<int, EnemyType>& CarDestructionScript::CarExplodedEvent() {
  return statics->carExploded;
}
sp::Event<>& CarDestructionScript::FlyinCarExplodedEvent() {
  return statics->flyingCarExploded;
}

void CarDestructionScript::TakeDamage(float damageAmount) {
  sp::log::debug("CarDestructionScript: " + std::to_string(damageAmount) + " damage to " +
                 object().name());
}
