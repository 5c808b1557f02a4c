/*
 * Maps points between world, camera, viewport and screen space, and keeps track of which cameras
 * are usable. Projection goes through viewMatrix() and then toViewport(); screenPointToRay() runs
 * the same mapping backwards. Cameras enter a shared list in onEnabled(), and main() and
 * allCameras() filter that list on each call, so disabling a camera needs no bookkeeping.
 */
#include "platform/gfx/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace sp {

Mat4 Camera::viewMatrix() const {
  const Transform& t = object().transform();
  // The object's scale is left out on purpose: with it, a scaled camera object would stretch the
  // view and distort distances.
  Mat4 world = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  if (aspect <= 0.f) aspect = 1.f;
  if (orthographic) {
    float h = orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * math::kDegToRad, aspect, nearClipPlane, farClipPlane);
}

namespace {
// Camera-space point to 0..1 viewport coordinates, z kept as the distance along the view.
Vec3 toViewport(const Camera& c, const Vec3& v, float aspect) {
  float halfH, halfW;
  float z = v.z;
  if (c.orthographic) {
    halfH = c.orthographicSize;
    halfW = halfH * aspect;
    return {0.5f + 0.5f * v.x / halfW, 0.5f + 0.5f * v.y / halfH, z};
  }
  // Half the view height at distance 1. With a 60 degree field of view it is about 0.577, so a
  // point 10 ahead and 5.77 up gets y = 1, the top edge.
  float t = std::tan(c.fieldOfView * math::kDegToRad * 0.5f);
  halfH = t;
  halfW = t * aspect;
  // Points on the camera plane have no screen position; push them just in front.
  float zz = std::abs(z) < 1e-6f ? 1e-6f : z;
  // Dividing by a negative z mirrors points behind the camera into plausible x and y values, so
  // callers must check the returned z, which keeps its real value.
  return {0.5f + 0.5f * (v.x / zz) / halfW, 0.5f + 0.5f * (v.y / zz) / halfH, z};
}
}  // namespace

Vec3 Camera::worldToScreenPoint(const Vec3& world, float width, float height) const {
  float w = width * viewportRect.z, h = height * viewportRect.w;
  float aspect = h > 0.f ? w / h : 1.f;
  Vec3 v = Vec3(viewMatrix() * Vec4(world, 1.f));
  Vec3 p = toViewport(*this, v, aspect);
  // The viewport's corner is added back in pixels. On a screen 800 wide with a rectangle starting
  // at x 0.5 and 0.5 wide, a centred point lands at 400 + 0.5 * 400 = 600.
  return {viewportRect.x * width + p.x * w, viewportRect.y * height + p.y * h, p.z};
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  Vec3 v = Vec3(viewMatrix() * Vec4(world, 1.f));
  return toViewport(*this, v, 16.f / 9.f);
}

CameraRay Camera::screenPointToRay(const Vec2& screen, float width, float height) const {
  float w = width * viewportRect.z, h = height * viewportRect.w;
  float aspect = h > 0.f ? w / h : 1.f;
  // Undoes the viewport offset and size; a viewport with no area falls back to its centre instead
  // of dividing by zero.
  float vx = w > 0.f ? (screen.x - viewportRect.x * width) / w : 0.5f;
  float vy = h > 0.f ? (screen.y - viewportRect.y * height) / h : 0.5f;
  const Transform& t = object().transform();
  Quat rot = t.rotation();
  CameraRay ray;
  if (orthographic) {
    float halfH = orthographicSize, halfW = halfH * aspect;
    // Orthographic rays are parallel, so the screen point shifts the origin across the near plane
    // and leaves the direction alone.
    Vec3 local{(vx * 2.f - 1.f) * halfW, (vy * 2.f - 1.f) * halfH, nearClipPlane};
    ray.origin = t.position() + rot * local;
    ray.direction = rot * math::kForward;
    return ray;
  }
  float th = std::tan(fieldOfView * math::kDegToRad * 0.5f);
  Vec3 dir{(vx * 2.f - 1.f) * th * aspect, (vy * 2.f - 1.f) * th, 1.f};
  ray.direction = glm::normalize(rot * dir);
  // Starts the ray on the near plane. The normalized z is the cosine of the angle to the view
  // axis, so with a near distance of 0.3 and a cosine of 0.8 the origin lies 0.375 along the ray.
  ray.origin = t.position() + ray.direction * (nearClipPlane / glm::normalize(dir).z);
  return ray;
}

bool Camera::isInView(const Vec3& world, float aspect) const {
  Vec3 v = Vec3(viewMatrix() * Vec4(world, 1.f));
  // Depth has to be tested first, since toViewport() can place points behind the camera inside
  // 0..1.
  if (v.z < nearClipPlane || v.z > farClipPlane) return false;
  Vec3 p = toViewport(*this, v, aspect);
  return p.x >= 0.f && p.x <= 1.f && p.y >= 0.f && p.y <= 1.f;
}

namespace {
// Every camera that has been enabled in this engine; freed ones drop out as they are met.
// Kept so the per-frame camera questions never walk all the scene's components.
struct EnabledCameras {
  std::uint64_t engine = 0;
  std::vector<Ref<Camera>> cameras;
};
EnabledCameras& enabledCameras(Engine& engine) {
  static EnabledCameras s;
  // The list serves one engine id at a time; a call with another id starts it again empty.
  if (s.engine != engine.id()) s = {engine.id(), {}};
  return s;
}

// Active, enabled cameras in the order they joined the engine's components.
std::vector<Camera*> liveCameras(Engine& engine) {
  std::vector<Camera*> out;
  auto& list = enabledCameras(engine).cameras;
  // Freed cameras must go before the loop below, which dereferences each entry without a null
  // check.
  std::erase_if(list, [](const Ref<Camera>& r) { return !r; });
  for (const Ref<Camera>& r : list)
    if (Camera* c = r.get(); c->enabled() && engine.findable(c, false)) out.push_back(c);
  // The list is in order of first enabling, so it is sorted by registry index to give main() a
  // steady fallback.
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    return a->hookState().registryIndex < b->hookState().registryIndex;
  });
  return out;
}
}  // namespace

// Runs again on a later enabling, and disabled cameras stay listed, so the check prevents
// duplicates.
void Camera::onEnabled() {
  auto& list = enabledCameras(engine()).cameras;
  if (std::none_of(list.begin(), list.end(),
                   [this](const Ref<Camera>& r) { return r.get() == this; }))
    list.emplace_back(this);
}

Camera* Camera::main(Engine& engine) {
  std::vector<Camera*> cams = liveCameras(engine);
  for (Camera* c : cams)
    if (c->object().compareTag("MainCamera")) return c;
  return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::allCameras(Engine& engine) {
  std::vector<Camera*> out = liveCameras(engine);
  // The stable sort keeps cameras of equal depth in registry order, so their drawing order does
  // not flicker.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace sp
