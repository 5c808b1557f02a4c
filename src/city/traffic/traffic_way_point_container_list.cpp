#include "city/traffic/traffic_way_point_container_list.h"

namespace {
struct Registered {
  sp::Ref<TrafficWayPointContainerList> instance;
};
sp::PerEngine<Registered> registered;
}  // namespace

void TrafficWayPointContainerList::onCreate() {
  registered->instance = this;
}

TrafficWayPointContainerList* TrafficWayPointContainerList::Instance() {
  if (auto* t = registered->instance.get()) return t;
  if (sp::Engine* e = sp::Engine::current())
    registered->instance = e->findObjectOfType<TrafficWayPointContainerList>();
  return registered->instance.get();
}

sp::Transform* TrafficWayPointContainerList::GetClosestEnemy(
    std::vector<sp::Ref<sp::Transform>>& enemies, const sp::Transform& fromThis) {
  std::erase_if(enemies, [](const sp::Ref<sp::Transform>& r) { return !r; });
  sp::Transform* best = nullptr;
  float bestSq = 0.f;
  sp::Vec3 from = fromThis.position();
  for (auto& r : enemies) {
    sp::Vec3 d = r->position() - from;
    float sq = sp::math::dot(d, d);
    if (!best || sq < bestSq) {
      best = r.get();
      bestSq = sq;
    }
  }
  return best;
}
