#pragma once
// The weapons of an armed player form: minigun barrels that fire while the button is held, and
// one heavy launcher fired per press (thrown with an animation by the robot).
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/packages/launcher.h"

class CustomWeaponController : public sp::Component {
  SP_COMPONENT(CustomWeaponController)
 public:
  static constexpr const char* kThrowState = "ThrowFireball";
  static constexpr float kVehicleThrowDelay = 0.1f;

  CustomWeaponController();

  // True while a fireball is being thrown, false when the throw is over.
  static sp::Event<bool>& ShootingFireballEvent();

  bool gameOver = false;
  bool isCarWeapon = true;
  std::vector<sp::Ref<sp::WeaponLauncher>> bullets;
  sp::Ref<sp::WeaponLauncher> fireball{"fireball"};
  bool launchBullets = false;
  bool throwingFireBalls = false;
  sp::Ref<sp::Animator> m_Animator{"m_Animator"};
  float blendTreeValue = 0.f;  // not used
  float lerpSpeed = 10.f;      // not used

  void onEnabled() override;
  void onDisabled() override;
  void onStart() override;
  void onUpdate() override;

  void LaunchBullets(bool canLaunch) { launchBullets = canLaunch; }
  void ThrowFireball();
  void UpgradeMiniGun(bool upgrade);
  void ShootDuringAnimation();
  void DisableFireBallShooting();

  // Minigun barrels asked to fire, for the state dump.
  int barrelShots() const { return barrelShots_; }
  int throws() const { return throws_; }
  bool upgraded() const { return upgraded_; }

 private:
  void GameOver() { gameOver = true; }
  // The heavy projectile leaves (with its sound) when the launcher is reloaded.
  void launchFireball();
  sp::Routine throwRoutine();
  // A robot throw cut short (the state left early, the controller switched off) ends as the
  // animation's own end would, so the robot is never left locked.
  void endInterruptedThrow();

  bool sawThrowState_ = false;
  bool upgraded_ = false;
  int barrelShots_ = 0;
  int throws_ = 0;
};
