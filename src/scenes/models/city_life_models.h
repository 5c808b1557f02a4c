#pragma once
// Coloured-primitive models of the city's life: people, traffic and chase cars, pickups and
// breakable street props. Each returns a template the scene builder or a spawner copies.
#include <cstdint>
#include <vector>

#include "city/pickups/pickup.h"
#include "platform/core/engine.h"
#include "platform/gfx/material.h"
#include "platform/gfx/primitive_mesh.h"

namespace scenes::models {

struct Palette {
  sp::Vec4 shirt;
  sp::Vec4 trousers;
  sp::Vec4 skin;
};

// A small walking figure: legs, body, arms and head; arms go up on surrender, the figure lies
// down when dead, legs swing while walking or running.
enum class PersonKind { Civilian, GangsterShoot, GangsterMelee };
sp::TemplateRef personTemplate(PersonKind kind, int variant);

// Traffic cars (AI driver, not tagged "Enemy") of several shapes and colours.
enum class CarShape { Sedan, Van, Taxi, Pickup };
sp::TemplateRef trafficCarTemplate(CarShape shape, const sp::Vec4& colour);
std::vector<sp::TemplateRef> trafficCarTemplates();
// A car body of that shape on `o` (hull, cabin or load, wheels, lights), for any car.
void buildCarBody(sp::SceneObject& o, CarShape shape, const sp::Vec4& colour);

// A spinning pickup on a trigger on `pickupLayer`.
sp::TemplateRef pickupTemplate(PickupType type, int pickupLayer);

// Breakable props: detail as the first child, "ActionEffect", pieces with colliders, a kinematic
// body, a solid collider and a player trigger, crash clips.
enum class PropKind { ParkedCar, Barrel, Kiosk };
sp::TemplateRef propTemplate(PropKind kind, int propLayer, int debrisLayer);
// A hideout crate that shakes and explodes on "Destroy".
sp::TemplateRef hideoutPropTemplate(int variant);
// A short flash and puff of smoke.
sp::TemplateRef propExplosionTemplate();

// A coloured part (flat or glowing material), turned by `euler`.
sp::MaterialPtr colour(const sp::Vec4& c, bool glow = false);
sp::SceneObject& part(sp::SceneObject& parent, const char* name, sp::PrimitiveMesh mesh,
                      const sp::Vec3& pos, const sp::Vec3& size, const sp::Vec4& c,
                      const sp::Vec3& euler = sp::Vec3(0.f));

// Turns its object about the vertical axis (pickups).
class Spinner : public sp::Component {
  SP_COMPONENT(Spinner)
 public:
  float degreesPerSecond = 120.f;
  float bob = 0.15f;
  void onUpdate() override;

 private:
  float phase_ = 0.f;
  float baseY_ = 0.f;
  bool started_ = false;
};

// Poses a figure's limbs from its animator and its ground speed.
class FigurePose : public sp::Component {
  SP_COMPONENT(FigurePose)
 public:
  void onUpdate() override;

 private:
  float stride_ = 0.f;
  sp::Vec3 last_{0.f};
  bool started_ = false;
};

}  // namespace scenes::models
