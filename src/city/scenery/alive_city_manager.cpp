#include "city/scenery/alive_city_manager.h"

namespace {
float distanceToSegment(const sp::Vec3& p, const sp::Vec3& a, const sp::Vec3& b) {
  sp::Vec3 ab(b.x - a.x, 0.f, b.z - a.z), ap(p.x - a.x, 0.f, p.z - a.z);
  const float len2 = sp::math::dot(ab, ab);
  const float t = len2 > 1e-6f ? sp::math::clamp(sp::math::dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
  return sp::math::length(ap - ab * t);
}
}  // namespace

bool AliveCityManager::clearOfTraffic(const sp::Vec3& at) const {
  for (const auto& loop : trafficLoops)
    for (std::size_t i = 0; i < loop.size(); ++i)
      if (distanceToSegment(at, loop[i], loop[(i + 1) % loop.size()]) < keepClearDistance)
        return false;
  return true;
}

void AliveCityManager::onStart() {
  const int n = static_cast<int>(prefabsToSpawn.size());
  if (n == 0) {
    sp::log::warn(toString(), ": no prop templates; no props");
    return;
  }
  sp::Random& rnd = engine().random();
  for (const auto& ref : pointsToTransformAt) {
    sp::Transform* point = ref.get();
    if (!point) continue;
    float r = rnd.range(0.f, 10.f * n);
    if (r > 0.f && r < 0.3f * 10.f * n) {
      sp::Vec3 at = point->position() + point->right() * parkedCarOffset;
      if (!clearOfTraffic(at)) {
        ++skipped_;
        continue;
      }
      spawned_.emplace_back(&engine().instantiate(prefabsToSpawn.front(), at, point->rotation()));
      continue;
    }
    if (j_ == 3) {
      j_ = 0;
      // Only templates after the first take part here: with one template there is none.
      if (n >= 2) {
        const sp::TemplateRef& t = prefabsToSpawn[rnd.range(1, n)];
        spawned_.emplace_back(&engine().instantiate(t, point->position(), sp::math::identity()));
      }
    } else {
      ++j_;
    }
  }
}
