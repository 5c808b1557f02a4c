#include "platform/render/gather.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/gfx/gfx.h"

namespace sp::render {

namespace {

Primitive toPrimitive(PrimitiveMesh m) {
  switch (m) {
    case PrimitiveMesh::Box:
      return Primitive::Box;
    case PrimitiveMesh::Sphere:
      return Primitive::Sphere;
    case PrimitiveMesh::Capsule:
      return Primitive::Capsule;
    case PrimitiveMesh::Cylinder:
      return Primitive::Cylinder;
    case PrimitiveMesh::Plane:
      return Primitive::Plane;
  }
  // Reached only by a value outside the enum.
  return Primitive::Box;
}

// No pixels are copied: the image points into the texture, which must outlive its use. The
// revision goes along so that changed pixels can be told from the same texture unchanged. A null
// or empty texture gives a default image.
TextureImage imageOf(const TexturePtr& t) {
  if (!t || t->empty()) return {};
  return {t.get(), t->revision(), t->width(), t->height(), t->pixels().data()};
}

// Stable pseudo-random numbers per particle, so a puff does not flicker between frames.
float hash01(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  // 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(x & 0xffffff) / static_cast<float>(0x1000000);
}

// Particles have no positions of their own: each live one is a small glowing cube flying out
// of the emitter along its own direction, shrinking and fading with age.
void addParticles(const ParticleSystem& ps, SceneView& out) {
  // At most 64 cubes are drawn per emitter, however many particles it reports.
  int count = std::min(ps.particleCount(), 64);
  if (count <= 0) return;
  const Transform& t = ps.object().transform();
  Vec3 origin = t.position();
  // The floor keeps the divisions by life below from dividing by zero.
  float life = std::max(ps.startLifetime, 0.05f);
  float now = ps.time();
  // The address stays the same while the emitter lives and differs between emitters, so each gets
  // its own pattern.
  auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&ps) >> 4);
  for (int i = 0; i < count; ++i) {
    // Ages are spread evenly over one lifetime and wrap round: with life 2, four particles and
    // time 0 they are 0, 0.25, 0.5 and 0.75. A wrapped particle starts again at the emitter.
    float age = std::fmod(now + life * (float(i) / count), life) / life;  // 0..1
    std::uint32_t k = seed * 131u + static_cast<std::uint32_t>(i) * 7919u;
    float a = hash01(k) * 2.f * math::kPi;
    // At least 0.3, so the directions stay on the emitter's own upward side and the vector being
    // normalised is never zero.
    float up = 0.3f + 0.7f * hash01(k + 1);
    Vec3 dir = t.rotation() * glm::normalize(Vec3(std::cos(a) * 0.6f, up, std::sin(a) * 0.6f));
    Vec3 p = origin + dir * (ps.startSpeed * life * age * 0.5f);
    // For a start size of 1 this shrinks from 0.5 to 0.15; the floor keeps tiny particles visible.
    float size = std::max(ps.startSize * (1.f - 0.7f * age) * 0.5f, 0.02f);
    DrawItem d;
    d.primitive = Primitive::Box;
    d.model = glm::scale(glm::translate(Mat4(1.f), p), Vec3(size));
    d.colour = ps.startColor;
    d.colour.a *= 1.f - age;
    d.emission = Vec3(ps.startColor) * 0.6f;
    out.items.push_back(d);
  }
}

DrawItem itemOf(const MeshRenderer& r) {
  const MaterialPtr& m = r.sharedMaterial();
  DrawItem d;
  d.primitive = toPrimitive(r.mesh);
  d.model = r.object().transform().localToWorldMatrix() *
            glm::scale(glm::translate(Mat4(1.f), r.meshOffset), r.meshScale);
  if (m) {
    d.colour = m->color;
    if (m->emissionEnabled) d.emission = Vec3(m->emissionColor);
    d.texture = imageOf(m->mainTexture);
    d.textureScale = m->mainTextureScale;
  }
  return d;
}

}  // namespace

void gatherSceneView(Engine& engine, SceneView& out) {
  out.clear();
  std::vector<Camera*> cameras = Camera::allCameras(engine);
  if (!cameras.empty()) {
    const Camera& c = *cameras.back();
    const Transform& t = c.object().transform();
    out.hasCamera = true;
    out.camera.position = t.position();
    out.camera.rotation = t.rotation();
    out.camera.fovDegrees = c.fieldOfView;
    out.camera.nearPlane = c.nearClipPlane;
    out.camera.farPlane = c.farClipPlane;
    out.camera.orthographic = c.orthographic;
    out.camera.orthographicSize = c.orthographicSize;
    out.camera.backgroundColour = c.backgroundColor;
    out.camera.drawSky = c.drawSky;
    // Fog ends before the far plane so the city melts into the sky instead of being cut off.
    out.fogEnd = std::min(out.fogEnd, c.farClipPlane * 0.95f);
    out.fogStart = std::min(out.fogStart, out.fogEnd * 0.5f);
  }

  float brightestSun = -1.f;
  out.hasSun = false;
  // A scene without a sun is lit by a brighter sky, so its shapes still read.
  const Vec3 kSkyOnly{0.62f, 0.65f, 0.72f};
  for (Light* l : engine.findObjectsOfType<Light>()) {
    if (!l->isLit()) continue;
    const Transform& t = l->object().transform();
    if (l->type == LightType::Directional) {
      if (l->intensity <= brightestSun) continue;
      brightestSun = l->intensity;
      out.hasSun = true;
      out.sunDirection = t.forward();
      out.sunColour = Vec3(l->color);
      out.sunIntensity = l->intensity;
    } else {
      out.pointLights.push_back({t.position(), Vec3(l->color), l->intensity, l->range});
    }
  }

  out.ambient = out.hasSun ? SceneView{}.ambient : kSkyOnly;

  // Static renderers are only counted each frame: their items are made again when the set
  // of them (told by their objects' creation numbers) is not the one gathered last.
  std::vector<MeshRenderer*> statics;
  std::uint64_t key = 1469598103934665603ull;
  for (MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>()) {
    if (!r->isVisible()) continue;
    if (r->isStatic) {
      statics.push_back(r);
      key = (key ^ r->object().creationSeq()) * 1099511628211ull;
      continue;
    }
    out.items.push_back(itemOf(*r));
  }
  key = statics.empty() ? 0 : std::max<std::uint64_t>(key ^ statics.size(), 1);
  if (key != out.staticKey) {
    out.staticKey = key;
    out.staticItems.clear();
    for (MeshRenderer* r : statics) out.staticItems.push_back(itemOf(*r));
  }

  for (ParticleSystem* ps : engine.findObjectsOfType<ParticleSystem>())
    if (ps->isActiveAndEnabled() && ps->isAlive()) addParticles(*ps, out);
}

}  // namespace sp::render
