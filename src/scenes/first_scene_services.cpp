// The service objects of the first scene: the two sound managers, consent, advertising,
// analytics, remote configuration and the review prompt. All of them outlive the first scene.
#include "audio/global_sound_manager.h"
#include "audio/sound_manager.h"
#include "platform/audio/procedural_clips.h"
#include "platform/core/engine.h"
#include "scenes/scene_list.h"
#include "services/analytics_manager.h"
#include "services/custom_ads_manager.h"
#include "services/my_review_manager.h"
#include "services/remote_config_manager.h"

namespace scenes {

namespace {

// One child object per source, so each has its own clip, volume and loop setting and several can
// sound at once.
sp::AudioSource& speaker(sp::SceneObject& parent, const char* name) {
  return parent.createChild(name).addComponent<sp::AudioSource>();
}

void addSoundManager(sp::Scene& scene) {
  namespace clips = sp::clips;
  auto& o = scene.createObject("SoundManager");
  auto& sm = o.addComponent<SoundManager>();
  sm.bgAmbientCity = &speaker(o, "bgAmbientCity");
  sm.bgMission = &speaker(o, "bgMission");
  sm.effects = &speaker(o, "effects");
  auto& pickup = speaker(o, "pickupTriggerSound");
  pickup.setClip(clips::chime("pickup", 988.f, 1319.f, 0.25f));
  sm.pickupTriggerSound = &pickup;
  auto& death = speaker(o, "enemyDeathSource");
  death.setClip(clips::explosion("enemyDeath", 1.2f, 11));
  sm.enemyDeathSource = &death;
  auto& complete = speaker(o, "levelCompleteSource");
  // A fanfare: C E G C', then G C' held.
  complete.setClip(clips::jingle("levelComplete", {3, 7, 10, 15, 10, 15}, 0.13f));
  sm.levelCompleteSource = &complete;

  sm.citybg = clips::musicLoop("citybg", 0, 104.f, 4);
  sm.mmSound = clips::musicLoop("mmSound", 5, 118.f, 4);
  sm.buttonSound = clips::click("buttonSound");
  sm.onComplete = clips::chime("onComplete", 659.f, 988.f, 0.8f);
  sm.civilianDeath = clips::chime("civilianDeath", 440.f, 220.f, 0.6f);
  sm.surrender = clips::chime("surrender", 330.f, 392.f, 0.5f);
  sm.robotSound = clips::engine("robotSound", 38.f, 1.2f);
  sm.engineSound = clips::engine("engineSound", 55.f, 1.5f);
  sm.chaseChase = clips::siren("chaseChase", 1.2f);
  sm.enemyShooting = clips::explosion("enemyShooting", 0.25f, 5);
  sm.jumpSound = clips::chime("jumpSound", 300.f, 600.f, 0.3f);
  sm.powerUp = clips::chime("powerUp", 700.f, 1400.f, 0.5f);
  sm.missionStart = clips::siren("missionStart", 1.5f);
  sm.arrayEffectObjectiveStart = {clips::chime("objectiveStart0", 587.f, 880.f),
                                  clips::chime("objectiveStart1", 523.f, 784.f)};
  sm.voiceOvers = {clips::voice("voiceOver0", "move out officer", 140.f)};
  sm.maleDeathSounds = {clips::chime("maleDeath0", 220.f, 147.f, 0.6f),
                        clips::chime("maleDeath1", 196.f, 131.f, 0.6f),
                        clips::chime("maleDeath2", 247.f, 165.f, 0.6f)};
  sm.femaleDeathSounds = {clips::chime("femaleDeath0", 523.f, 392.f, 0.6f),
                          clips::chime("femaleDeath1", 587.f, 440.f, 0.6f)};
  sm.playerGunShot = clips::explosion("playerGunShot", 0.11f, 29);
  sm.fireballLaunch = clips::sweep("fireballLaunch", 180.f, 1400.f, 0.45f, 0.8f);
  sm.transformSound = clips::sweep("transformSound", 90.f, 600.f, 0.9f, 0.25f);
  sm.playerHurt = clips::explosion("playerHurt", 0.22f, 41);
  // Falling semitones, the last held.
  sm.levelFailSound = clips::jingle("levelFail", {-2, -3, -4, -5}, 0.3f);
}

void addGlobalSoundManager(sp::Scene& scene) {
  namespace clips = sp::clips;
  auto& o = scene.createObject("GlobalSoundManager");
  auto& g = o.addComponent<GlobalSoundManager>();
  auto& bg = speaker(o, "audioSource");
  bg.setLoop(true);
  bg.setVolume(0.5f);
  g.audioSource = &bg;
  g.effectAudioSource = &speaker(o, "effectAudioSource");
  g.bgSound = clips::musicLoop("garageBg", 3, 96.f, 4);
  g.welcome = clips::voice("welcome", "welcome to steel patrol", 125.f);
  g.selectACar = clips::voice("selectACar", "select a car", 130.f);
  g.selectARobot = clips::voice("selectARobot", "select a robot", 130.f);
  g.carSelected = clips::voice("carSelected", "car selected", 135.f);
  g.robotSelected = clips::voice("robotSelected", "robot selected", 135.f);
  g.shortSiren = clips::siren("shortSiren", 0.8f);
  g.cashSound = clips::chime("cashSound", 1319.f, 1760.f, 0.3f);
  g.shortRobot = clips::engine("shortRobot", 42.f, 0.6f);
}

// Three components share the AdsManager object itself, while AppOpen and the two banner components
// get a child each, so any of those can be switched off without touching the others.
void addAdvertising(sp::Scene& scene) {
  auto& o = scene.createObject("AdsManager");
  o.addComponent<CustomAdsManager>();
  o.addComponent<AdsPlugin>();
  o.addComponent<FilesAdsManager>();
  o.createChild("AppOpen").addComponent<AppOpen>();
  o.createChild("Banner").addComponent<ShowHideBanner>();
  o.createChild("BannerRectangle").addComponent<ShowHideBannerRectangle>();
}

}  // namespace

// Runs second in buildFirstScene, after the root objects and before the permanent interface, so
// the sound, consent and advertising objects already exist when the shared panels are built.
void addServiceObjects(sp::Scene& scene) {
  addSoundManager(scene);
  addGlobalSoundManager(scene);
  // The menu uses the same builder, so a change to the consent panel shows there too.
  addConsentPanel(scene);
  addAdvertising(scene);
  scene.createObject("AnalyticsManager").addComponent<AnalyticsManager>();
  scene.createObject("RemoteConfigManager").addComponent<RemoteConfigManager>();
  scene.createObject("MyReviewManager").addComponent<MyReviewManager>();
}

}  // namespace scenes
