#pragma once
// The level manager: one per "Gameplay" scene, reached through instance(). It runs the level
// from its first frame to its end (set-up, mission start, the health pool, pause, fail, the win
// routine and the level-end follow-ups) and its combat half (the spawn pool and timed spawning,
// enemy deaths into the score, pickups, the active form and the HUD's combat buttons).
//
// Delayed calls by name: "StartMission", "CheckingForObjective", "SpawnEnemies",
// "SpawnRandomEnemy", "ReduceSpawnedEnemiesCount", "DisableCarProjectileBtn", "DegradeMinigun".
// Restarting spawning cancels only "SpawnEnemies", "SpawnRandomEnemy" and the weapon-pickup
// timeouts: the mission start, the objective wait and the slot releases must survive it.
#include <memory>
#include <string>
#include <vector>

#include "career/level_details.h"
#include "career/score_struct.h"
#include "city/pickups/pickup.h"
#include "combat/enemies/enemy_type.h"
#include "combat/game_settings.h"
#include "combat/object_container.h"
#include "foundation/level_link.h"
#include "level/manager/level_fail_reason.h"
#include "level/screens/new_gameplay_ui.h"
#include "platform/core/engine.h"
#include "platform/packages/damage.h"

namespace sp {
class Camera;
class CarController;
class ThirdPersonCharacter;
}  // namespace sp
class CustomWeaponController;
class FlightSystem;

class LocalGameManager : public sp::Component, public LevelPort {
  SP_COMPONENT(LocalGameManager)
 public:
  // Delayed-call names.
  static constexpr const char* kStartMission = "StartMission";
  static constexpr const char* kCheckingForObjective = "CheckingForObjective";
  static constexpr const char* kSpawnEnemies = "SpawnEnemies";
  static constexpr const char* kSpawnRandomEnemy = "SpawnRandomEnemy";
  static constexpr const char* kReduceSpawnedEnemiesCount = "ReduceSpawnedEnemiesCount";
  static constexpr const char* kDisableCarProjectileBtn = "DisableCarProjectileBtn";
  static constexpr const char* kDegradeMinigun = "DegradeMinigun";
  static constexpr const char* kHideKillText = "HideKillText";
  // How long the "+ 300" of a kill stays up.
  static constexpr float kKillTextSeconds = 1.5f;
  static constexpr float kStartMissionDelay = 4.f;
  static constexpr float kStartMissionAfterTutorial = 2.f;
  static constexpr float kObjectiveFirstCheck = 4.f;
  static constexpr float kObjectiveCheckPeriod = 2.f;
  static constexpr float kSpawnEnemiesDelay = 5.f;
  static constexpr float kFirstSpawnDelay = 5.f;
  static constexpr float kWeaponPickupTime = 10.f;
  static constexpr float kNearZeroTimeScale = 0.00001f;
  static constexpr float kLevelFailTimeScale = 0.000001f;
  static constexpr float kFullHealth = LevelPort::kFullHealth;
  // Preference keys.
  static constexpr const char* kRateUsCountPref = "RateUsCount";
  static constexpr const char* kRatePref = "Rate";
  static constexpr const char* kShowreviewPref = "Showreview";
  static constexpr const char* kCurrentSelectedLevelPref = "CurrentSelectedLevel";
  static constexpr const char* kBonusPref = "Bonus";
  static constexpr const char* kRewardNoPref = "RewardNo";

  static LocalGameManager* instance();
  static sp::Event<float>& HealthReducedEvent();
  static sp::Event<>& GameOverEvent();
  static sp::Event<>& PlayerDeadEvent();

  // ---- Lifecycle fields ----
  int collectedScore = 0;
  std::shared_ptr<LevelDetails> levelDetails;
  GameSettings gameSettings;
  NewGameplayUI newUI;
  ObjectContainer objectContainer;
  LevelFailReason levelFail = LevelFailReason::timeUp;
  sp::ActionList<> OnStart;
  sp::ActionList<> OnEnd;
  sp::Ref<sp::SceneObject> arrows{"arrows"};
  sp::Ref<sp::Camera> cam{"cam"};
  sp::Ref<sp::SceneObject> transformButton{"transformButton"};
  sp::Ref<sp::SceneObject> Note{"Note"};
  sp::Ref<sp::SceneObject> overlayImageObject{"overlayImageObject"};
  std::vector<sp::Ref<sp::Transform>> tempList;
  int totalEnemiesKilled = 0;
  int totalCarsDestroyed = 0;
  int totalKmDriven = 0;
  float totalDrift = 0.f;
  float totalFlyTime = 0.f;
  float currentHealth = kFullHealth;
  float maxHealth = kFullHealth;
  bool voiceOverAudioPlayed = false;
  bool isGameOver = false;
  int rateUs = 0;
  sp::Vec3 temp{0.f};

  // ---- Combat fields ----
  sp::Ref<sp::CarController> activeCar{"activeCar"};
  sp::Ref<sp::ThirdPersonCharacter> activeRobot{"activeRobot"};
  sp::Ref<CustomWeaponController> carWeapons{"carWeapons"};
  sp::Ref<CustomWeaponController> robotWeapons{"robotWeapons"};
  sp::Ref<CustomWeaponController> flyingCarWeapons{"flyingCarWeapons"};
  sp::Ref<FlightSystem> activeFlyingCar{"activeFlyingCar"};
  sp::Ref<sp::Transform> activePlayerTransform{"activePlayerTransform"};
  bool isNosOn = false;

  // ---- Lifecycle operations ----
  void InitGameplay();
  // The untyped start of the level's own mission (its data names it); nothing when a mission
  // already runs.
  void StartLevelMission();
  void StartMission();
  void ReduceHealth(float dmgAmount);
  void RobotDamage(const sp::DamageRecord& damage);
  void Fail(LevelFailReason reason);
  void OnPause();
  void OnResume();
  void OnLevelComple();
  void OnLevelFail();
  void OnComplete();
  void CheckingForObjective();
  void IsAvailable();
  ScoreStruct GetScoreStruct();
  void LevelCompleteNextPressed();
  void CloseUnlockPopup();
  void OnRateUS();
  void OnLater();
  void OnBack();
  void OnClose();  // the fail screen's RETRY: the level's own scene again
  void Reset();
  void OnWacthVideo();
  void EdgeOnWacthVideo();
  void OncompleteRewardVideo();
  void revivePlayer();
  void GiveDoubleReward();
  // The complete screen's "x2 COINS": the rewarded video; its completion pays through
  // PlayerManager.OncompleteRewardVideo. No reward code is left set, so no revive comes with it.
  void DoubleRewardPressed();
  void HideKillText();
  // Damage reaches the player only once the opening objective is read (its OK), or when there
  // is no objective pop-up up.
  bool playerExposed() const;
  void OnHealthUp();
  void OnHealthUpNew();
  void OnCloseHealthUp();
  void TestLevelComplete();
  void playVoice();
  void showCharacterUnlockPanel();
  // Hides the transform button and starts the tutorial sequence, when it will start.
  void StartTutorial();
  void TutorialComplete();
  void AfterTutorialTransformation();
  void TurnOnArrows(bool on);
  void TO();
  void StartByChoice();
  // The same for the group of another kind (a marker of that group's own).
  void StartByChoice(const std::string& missionType);

  // ---- Combat operations ----
  void EnemyDied(int score, EnemyType eType);
  void SpawnNewEnemy(EnemyType eType, sp::SceneObject* enemy);
  void PickupTriggered(PickupType type, Pickup* pickup);
  void GetPlayer(sp::Transform* activePlayer);
  void SpawnEnemies();
  void SpawnRandomEnemy();
  void ReduceSpawnedEnemiesCount();
  void DisableCarProjectileBtn();
  void DegradeMinigun();
  void ShootCarBullets(bool shoot);
  void ShootCarLauncher();
  void ShootFlyingCarBullets(bool shoot);
  void ShootFlyingCarLauncher();
  void NosPressed(bool nosOn);
  void OpenWings(bool open);
  // The nearest live entry (null entries are removed from the list first; ties keep the
  // earlier one); none for an empty list.
  static sp::Transform* GetClosestEnemy(std::vector<sp::Ref<sp::Transform>>& list,
                                        const sp::Transform* fromThis);

  // State for the dump and the automation.
  bool isWon() const { return won_; }
  int spawnedEnemiesCount() const { return gameSettings.spawnedEnemiesCount; }
  int enemyDeaths() const { return deaths_; }
  int enemyDespawns() const { return despawns_; }
  // Game time of the level's first frame.
  double startedAt() const { return startedAt_; }
  nlohmann::json dumpLevel() const;

  void onCreate() override;
  void onEnabled() override;
  void onDisabled() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  // The level as the folders below see it (foundation/level_link.h).
  GameSettings& settings() override { return gameSettings; }
  float pickupDespawnDistance() const override { return gameSettings.pickupDespawnDistance; }
  ObjectContainer& sharedTemplates() override { return objectContainer; }
  LevelDetails* details() override { return levelDetails.get(); }
  float health() const override { return currentHealth; }
  void resume() override { OnResume(); }
  void reachedEnd() override { OnLevelComple(); }
  void enemyOpenedFire() override { playVoice(); }
  void rewardVideoDone() override;
  sp::SceneObject* overlayImage() override { return overlayImageObject.get(); }

 private:
  // The reports of the folders below, heard while this is the level's manager.
  void heardHealthLost(float damage);
  void heardEnemyKilled();
  void heardCarDestroyed();

  void unlockAfterMissionWin();
  // Enemies under the spawn container still alive: the holders of the spawn slots.
  int liveSlotHolders() const;
  // Links to the systems of later parts (missions, tutorial, interstitial timer, weapons,
  // flight, promotion); each is one function in local_game_manager_links.cpp.
  void startMissionGroup(const std::string& missionType);
  void setInterstitialTimer(bool running);
  void setLevelTimer(bool running);
  void startPromotionRoutine();
  bool offerPromotionPanel();
  void requestReview();
  void openStorePage();
  void showRewardedVideo();
  int levelCoins();
  void refreshCoinsDisplay();
  void carLaunchBullets(bool shoot);
  void carThrowFireball();
  void flyingLaunchBullets(bool shoot);
  void flyingThrowFireball();
  void unlockCarLauncher();
  void lockCarLauncher();
  void upgradeRobotMinigun(bool upgraded);
  void openWingsOfFlight(bool open);

  void buildSpawnPool();
  void winTest();
  void winSteps();
  void loadNextLevel();
  bool nearestRelocation(sp::Vec3& out);
  sp::CarController* playerCar();
  sp::Routine LevelCompleteRoutine();
  void setTimeScale(float scale);
  void buttonSound();
  void bindHud();

  bool won_ = false;
  bool completeRoutineStarted_ = false;
  int deaths_ = 0;
  int despawns_ = 0;
  double startedAt_ = 0.0;
  sp::RoutineHandle completeRoutine_;
};
