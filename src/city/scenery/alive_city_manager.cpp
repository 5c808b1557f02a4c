#include "city/scenery/alive_city_manager.h"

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
      sp::Vec3 at = point->position() + point->right() * 10.f;
      spawned_.emplace_back(
          &engine().instantiate(prefabsToSpawn.front(), at, sp::math::identity()));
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
