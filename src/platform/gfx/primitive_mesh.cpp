/*
 * Gives names and local boxes to the primitive meshes through plain switches. A value outside the
 * enum falls past each switch: the name becomes "Box" and the bounds are default-built.
 */
#include "platform/gfx/primitive_mesh.h"

namespace sp {

const char* primitiveMeshName(PrimitiveMesh m) {
  switch (m) {
    case PrimitiveMesh::Box:
      return "Box";
    case PrimitiveMesh::Sphere:
      return "Sphere";
    case PrimitiveMesh::Capsule:
      return "Capsule";
    case PrimitiveMesh::Cylinder:
      return "Cylinder";
    case PrimitiveMesh::Plane:
      return "Plane";
  }
  return "Box";
}

Bounds primitiveLocalBounds(PrimitiveMesh m) {
  switch (m) {
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere:
      return {Vec3(0.f), Vec3(1.f)};
    case PrimitiveMesh::Capsule:
    case PrimitiveMesh::Cylinder:
      return {Vec3(0.f), Vec3(1.f, 2.f, 1.f)};
    case PrimitiveMesh::Plane:
      // The plane has no thickness, so its y size is 0.
      return {Vec3(0.f), Vec3(1.f, 0.f, 1.f)};
  }
  return {};
}

}  // namespace sp
