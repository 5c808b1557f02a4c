#pragma once
// Turns a city layout into scene objects: ground, raised sidewalks, buildings with window rows,
// parks with trees, plazas, ramps and lane markings. Everything solid is a static collider on
// the city layer, which the navigation mesh is built from.
#include "level/content/level_content.h"
#include "platform/core/engine.h"

namespace scenes::gameplay {

// The city's root object ("City").
sp::SceneObject& buildCity(sp::Scene& scene, const CityLayout& city);
// A coloured primitive on an object (no collider).
void paintBox(sp::SceneObject& o, const sp::Vec3& size, const sp::Vec4& color,
              const sp::Vec3& offset = sp::Vec3{0.f});

}  // namespace scenes::gameplay
