#include "city/scenery/vicinity_toggle.h"

#include "city/city_links.h"

namespace city {

void VicinityToggle::begin(sp::Component& owner, float distance, float period) {
  distanceToOn = distance;
  sp::SceneObject& o = owner.object();
  if (!objectToDisable && o.childCount() > 0) objectToDisable = o.child(0);
  PlayerForms forms = playerForms();
  if (forms.car) toFollow.emplace_back(forms.car);
  if (forms.robot) toFollow.emplace_back(forms.robot);
  owner.startRoutine(check(owner, period));
}

bool VicinityToggle::anyNear() const {
  if (!objectToDisable) return false;
  sp::Vec3 here = objectToDisable->transform().parent()
                      ? objectToDisable->transform().parent()->position()
                      : objectToDisable->transform().position();
  for (const auto& f : toFollow) {
    // Entries that are gone (or never were) are skipped.
    if (!f) continue;
    if (sp::math::distance(f->transform().position(), here) < distanceToOn) return true;
  }
  return false;
}

sp::Routine VicinityToggle::check(sp::Component& owner, float period) {
  for (;;) {
    if (sp::SceneObject* d = objectToDisable.get()) {
      d->setActive(false);
      if (anyNear()) d->setActive(true);
    }
    co_await sp::wait(period);
  }
}

}  // namespace city
