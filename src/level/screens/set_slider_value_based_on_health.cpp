#include "level/screens/set_slider_value_based_on_health.h"

#include "forms/health/player_health_bike.h"
#include "platform/packages/character.h"
#include "platform/ui/slider.h"

void SetSliderValueBasedOnHealth::onStart() {
  sp::Slider& s = *healthSlider;
  s.setRange(s.minValue(), 100.f);
}

void SetSliderValueBasedOnHealth::onUpdate() {
  sp::Slider& s = *healthSlider;
  if (isBike) {
    if (auto* h = getComponent<PlayerHealthBike>()) s.setValue(h->currentHealth);
  } else if (auto* ch = getComponent<sp::ThirdPersonCharacter>()) {
    s.setValue(ch->currentHealth);
  }
}
