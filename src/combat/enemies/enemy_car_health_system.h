#pragma once
// Health of an enemy car driven by the car controller: collisions with the player and hits
// wear it down; at zero it explodes, counts "KiloMeters" and 1.2 s later waits inactive with
// full health for its owner to show it again.
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

class EnemyCarHealthSystem : public sp::Component {
  SP_COMPONENT(EnemyCarHealthSystem)
 public:
  static constexpr const char* kKiloMetersPref = "KiloMeters";
  static constexpr int kKiloMetersPerCar = 1000;
  static constexpr float kResetDelay = 1.2f;
  static constexpr float kEffectLife = 3.f;

  float totalHealth = 100.f;
  float currentHealth = 100.f;
  int damage = 10;
  sp::Ref<sp::Image> slider{"slider"};
  sp::TemplateRef particleDestroy;
  bool reached = false;
  sp::Ref<sp::AudioSource> aus{"aus"};
  sp::Ref<sp::SceneObject> sp{"sp"};

  void TakeDamage(int val);
  bool isDying() const { return dying_; }

  void onCreate() override;
  void onEnabled() override;
  void onStart() override;
  void onUpdate() override;
  void onCollisionBegin(const sp::Collision& c) override;

 private:
  bool controllable() const;
  void hit(float amount);
  void death();
  void resetCar();
  bool dying_ = false;
};
