#pragma once
// Geometry the turntables share: a model's mesh centre and turning a model about a point.
#include <optional>

#include "platform/core/engine.h"

namespace turntable {

// The world centre of the bounds of every renderer under the object, or none without any.
std::optional<sp::Vec3> meshCentre(const sp::SceneObject& object);
// Turns the transform by `degrees` about `axis` through `centre`.
void turnAbout(sp::Transform& t, const sp::Vec3& centre, const sp::Vec3& axis, float degrees);

}  // namespace turntable
