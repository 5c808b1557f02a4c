#pragma once
// The meshes scenes are drawn with. Sizes at scale 1, centred on the object's origin:
// box 1×1×1, sphere of diameter 1, capsule and cylinder of diameter 1 and height 2 along y,
// plane 1×1 in x and z (facing +y).
#include "platform/math/bounds.h"

namespace sp {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane };

const char* primitiveMeshName(PrimitiveMesh m);
// Local bounds of the mesh at scale 1.
Bounds primitiveLocalBounds(PrimitiveMesh m);

}  // namespace sp
