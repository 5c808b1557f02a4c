#pragma once
// A street object (parked car, barrel, kiosk) that stands still until the player drives into it
// or shoots it: it turns black, breaks into pieces, plays a crash and is cleaned up 8 s later.
// Far from the player its detail (first child) is hidden.
#include <string>
#include <vector>

#include "city/scenery/vicinity_toggle.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

class DestroyableStaticObject : public sp::Component {
  SP_COMPONENT(DestroyableStaticObject)
 public:
  DestroyableStaticObject();

  // The player's heavy projectile is a trigger with a tag of its own; it breaks scenery as a
  // shot does.
  static constexpr const char* kHeavyProjectileTag = "Fireball";

  std::string tagToFollow = "Player";  // not read
  float distanceToOn = 30.f;
  sp::Ref<sp::Rigidbody> rb{"rb"};
  sp::Ref<sp::AudioSource> audioSrc{"audioSrc"};
  float yForceOffset = 20.f;
  sp::Ref<sp::Transform> actionEffectObject{"actionEffectObject"};
  float distanceForActive = 100.f;  // not used
  std::vector<sp::ClipRef> collisionClips;
  bool changeColourToBlack = true;

  sp::SceneObject* objectToDisable() const { return vicinity_.detail(); }
  const std::vector<sp::Ref<sp::SceneObject>>& toFollow() const { return vicinity_.toFollow; }

  void hitByBullet(sp::Vec3 forceDirectionVector);
  void CleanUp();

  int hits() const { return hits_; }
  bool blackened() const { return blackened_; }
  // Every object counts once as a destroyed car, when it is disabled or destroyed.
  bool counted() const { return counted_; }

  void onStart() override;
  void onDisabled() override;
  void onCollisionBegin(const sp::Collision& c) override;
  void onTriggerBegin(sp::Collider& other) override;

 private:
  void blacken();
  void playCrash();
  void breakApart(const sp::Vec3& force);

  city::VicinityToggle vicinity_;
  int hits_ = 0;
  bool blackened_ = false;
  bool counted_ = false;
};

// Hit count and destroyed count of all scenery, for the state dump.
struct SceneryTally {
  int hit = 0;
  int cleanedUp = 0;
};
SceneryTally& sceneryTally();
