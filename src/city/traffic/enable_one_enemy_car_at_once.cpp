#include "city/traffic/enable_one_enemy_car_at_once.h"

namespace {
struct Turn {
  int count = 0;
  sp::Ref<EnableOneEnemyCarAtOnce> holder;
};
sp::PerEngine<Turn> turn;

// A holder that went away without a disable (freed with its scene) leaves the turn free.
void forgetLostHolder() {
  if (turn->count == 1 && !turn->holder) turn->count = 0;
}
}  // namespace

int& EnableOneEnemyCarAtOnce::carsEnabledCount() {
  forgetLostHolder();
  return turn->count;
}

EnableOneEnemyCarAtOnce* EnableOneEnemyCarAtOnce::holder() {
  return turn->holder.get();
}

void EnableOneEnemyCarAtOnce::onEnabled() {
  forgetLostHolder();
  if (turn->count == 1 && turn->holder.get() != this) {
    object().setActive(false);
    return;
  }
  turn->count = 1;
  turn->holder = this;
}

void EnableOneEnemyCarAtOnce::onDisabled() {
  if (turn->holder.get() != this) return;
  turn->count = 0;
  turn->holder = nullptr;
}
