// The chase's getaway car: a red sedan that the enemy container hands out as it is. Switched on
// at its mission point it joins the nearest traffic loop and races round it until it is wrecked;
// its health system then switches it off, which the chase's check reads as caught.
#include "combat/enemies/car_destruction_script.h"
#include "combat/enemies/enemy_car_health_system.h"
#include "level/manager/game_layers.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/minimap.h"
#include "platform/packages/traffic.h"
#include "platform/physics/physics.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/gameplay/mission_scene_parts.h"
#include "scenes/models/city_life_models.h"
#include "scenes/models/effect_models.h"

namespace scenes::gameplay {

namespace {
// Faster than the traffic, slower than the police car flat out, so it can be caught.
constexpr float kGetawayCruise = 14.f;
constexpr float kGetawayCorner = 7.f;
// About three seconds of the guns' rounds (10 each), or thirty rams (EnemyCarHealthSystem's
// damage per contact with the player).
constexpr float kGetawayHealth = 300.f;
}  // namespace

sp::SceneObject& addGetawayCar(GameplayContext& ctx, const sp::Vec3& at) {
  auto& o = ctx.scene.createObject("GetawayCar");
  o.setTag("Enemy");
  o.setLayer(layers::kEnemy);
  o.transform().setPosition(at);
  sp::addCar(o);
  models::buildCarBody(o, models::CarShape::Sedan, sp::Vec4(0.75f, 0.1f, 0.1f, 1.f));
  // Twin yellow stripes over the bonnet and the boot: it stands out from the traffic.
  for (float x : {-0.35f, 0.35f})
    models::part(o, "Stripe", sp::PrimitiveMesh::Box, {x, 0.41f, 0.f}, {0.25f, 0.02f, 4.2f},
                 sp::Vec4(0.95f, 0.85f, 0.1f, 1.f));
  auto& driver = o.addComponent<sp::AiCarController>();
  driver.joinOnEnable = true;
  driver.cruiseSpeed = kGetawayCruise;
  driver.cornerSpeed = kGetawayCorner;
  auto& health = o.addComponent<EnemyCarHealthSystem>();
  health.totalHealth = health.currentHealth = kGetawayHealth;
  health.particleDestroy = models::explosionTemplate("GetawayBlast", 1.6f);
  // The wreck and the 200 points once its health is gone.
  o.addComponent<CarDestructionScript>();
  o.addComponent<sp::MinimapMarker>().color = sp::Vec4(1.f, 0.2f, 0.2f, 1.f);
  o.setActive(false);
  return o;
}

}  // namespace scenes::gameplay
