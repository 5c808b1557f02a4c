#pragma once
// Building blocks of the player's models: coloured primitive parts as child objects, and the
// colour schemes of the catalog's cars and robots. Parts carry no colliders: the forms' bodies
// come from their controllers.
#include <string>

#include "platform/core/engine.h"
#include "platform/gfx/gfx.h"

namespace scenes::models {

// A child object `name` under `parent` at `localPos`, drawing `mesh` at `size`.
sp::SceneObject& addPart(sp::SceneObject& parent, std::string name, sp::PrimitiveMesh mesh,
                         const sp::Vec3& localPos, const sp::Vec3& size,
                         const sp::MaterialPtr& material);
// A glowing material (emission on), for lamps and jets.
sp::MaterialPtr glowMaterial(std::string name, const sp::Vec4& color);
sp::MaterialPtr flatMaterial(std::string name, const sp::Vec4& color);

// A wheel: an object the car controller may place, with the tyre and hub laid along x.
sp::SceneObject& addWheel(sp::SceneObject& parent, std::string name, const sp::Vec3& localPos,
                          float radius, float width, const sp::MaterialPtr& tyre,
                          const sp::MaterialPtr& hub);

struct CarColors {
  sp::Vec4 body;     // lower body and doors
  sp::Vec4 roof;     // cabin roof and bonnet stripe
  sp::Vec4 stripe;   // side stripe
  bool van = false;  // taller, longer cabin
};
// One scheme per catalog car index; indices beyond the table wrap round.
CarColors carColors(int carIndex);

struct RobotColors {
  sp::Vec4 armour;
  sp::Vec4 trim;
  sp::Vec4 visor;
  bool roundHead = false;
};
RobotColors robotColors(int robotIndex);

}  // namespace scenes::models
