/*
 * Builds the matrices that take world space to the camera's clip space, with depth from -1 to 1 as
 * OpenGL expects.
 */
#include "platform/render/scene_view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sp::render {

Mat4 viewMatrix(const CameraView& c) {
  Mat4 world = glm::translate(Mat4(1.f), c.position) * glm::mat4_cast(c.rotation);
  return glm::inverse(world);
}

Mat4 projectionMatrix(const CameraView& c, float aspect) {
  // Stands in for a viewport without height or width.
  if (aspect <= 0.f) aspect = 1.f;
  if (c.orthographic) {
    float h = c.orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, c.nearPlane, c.farPlane);
  }
  return glm::perspectiveLH_NO(c.fovDegrees * math::kDegToRad, aspect, c.nearPlane, c.farPlane);
}

}  // namespace sp::render
