// The forms' damage receivers, enemy-car destruction, the car radio and the robot's effects,
// in the real level.
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "career/game_state_controller.h"
#include "career/global_game_manager.h"
#include "combat/enemies/car_destruction_script.h"
#include "forms/car/car_radio_script.h"
#include "forms/robot/character_custom_effects.h"
#include "forms_fixture.h"
#include "level/manager/local_game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/character.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace sptest {
namespace {

using sp::Vec3;

// Each test enters the level first, because the managers and shared state it reads exist only
// there. Some tests then use the level's own car, bike and radio, while others build an enemy or a
// robot in the scene and hit or dress it. Results are read back from state the whole level shares,
// such as the health pool, the score and the city music's audio source, so a check compares with a
// value taken just before the action.
class FormsLevelPartsTest : public FormsLevelTest {
 protected:
  // Read anew on each call, so a value saved before a hit can be compared with the one after it.
  float pool() { return LocalGameManager::instance()->currentHealth; }
};

TEST_F(FormsLevelPartsTest, EveryFormPassesItsDamageIntoTheLevelsPool) {
  ASSERT_TRUE(enterLevel());
  ASSERT_TRUE(
      sp::UiSystem::of(*engine).clickPath("GameplayCanvas/ObjectivePanel/ObjectiveOkButton"));
  struct Row {
    const char* form;
    const char* message;
    int amount;
  };
  sp::SceneObject* car = pm().car.get();
  sp::SceneObject* bike = psm().bike.get();
  psm().SetFlyingBikeIfNull();
  sp::SceneObject* fly = psm().flyBike.get();
  for (sp::SceneObject* f : {car, bike, fly}) f->setActive(true);  // messages reach active objects
  engine->frame();
  for (Row r : {Row{"car", "TakeDamage", 30}, Row{"car", "ApplyDamage", 5},
                Row{"bike", "TakeDamage", 12}, Row{"flying", "ApplyDamage", 7}}) {
    sp::SceneObject* target = std::string(r.form) == "car"    ? car
                              : std::string(r.form) == "bike" ? bike
                                                              : fly;
    float before = pool();
    engine->sendNamed(*target, r.message, r.amount);
    EXPECT_FLOAT_EQ(pool(), before - r.amount) << r.form << " " << r.message;
  }
}

// Covers both ways an enemy ends: an ordinary car is switched off and can be used again, a flying
// one is removed from the scene.
TEST_F(FormsLevelPartsTest, AnEnemyCarIsDestroyedOnceForTwoHundredPoints) {
  ASSERT_TRUE(enterLevel());
  std::vector<std::pair<int, EnemyType>> exploded;
  int flyingExploded = 0;
  CarDestructionScript::CarExplodedEvent().add([&](int s, EnemyType t) {
    exploded.push_back({s, t});
  });
  CarDestructionScript::FlyinCarExplodedEvent().add([&] { ++flyingExploded; });
  struct Row {
    bool flying;
    float damage;
  };
  // A hit of 0 wrecks the car just as 999 does and pays the same 200, so the amount has no
  // influence. The third row takes the flying branch.
  for (Row r : {Row{false, 0.f}, Row{false, 999.f}, Row{true, 5.f}}) {
    SCOPED_TRACE(r.flying ? "flying car" : "car");
    exploded.clear();
    flyingExploded = 0;
    // Earlier rows have already added their points, so each row compares with its own starting
    // score.
    int score = LocalGameManager::instance()->collectedScore;
    auto& enemy = engine->createObject(r.flying ? "EnemyHeli" : "EnemyCar");
    enemy.transform().setPosition(Vec3(20.f, 0.f, 20.f));
    auto& d = enemy.addComponent<CarDestructionScript>();
    // Set before the first frame and before any hit, so the component knows its kind when it is
    // destroyed.
    d.isFlyingCar = r.flying;
    engine->frame();
    // Two hits in the same step: one wreck, one report.
    engine->sendNamed(enemy, "TakeDamage", r.damage);
    d.TakeDamage(r.damage);
    // Must stop the test on failure, since the next lines index the first entry.
    ASSERT_EQ(exploded.size(), 1u);
    EXPECT_EQ(exploded[0].first, 200);
    // A flying enemy is reported as CAR too; what sets it apart is the second event, raised in
    // addition to the first.
    EXPECT_EQ(exploded[0].second, EnemyType::CAR);
    EXPECT_EQ(flyingExploded, r.flying ? 1 : 0);
    EXPECT_EQ(LocalGameManager::instance()->collectedScore, score + 200);
    engine->frame();
    int wrecks = 0;
    for (const auto& root : engine->activeScene()->roots())
      if (root->name() == "WreckedCar(Clone)" &&
          glm::length(root->transform().position() - Vec3(20.f, 0.f, 20.f)) < 1e-3f)
        ++wrecks;
    EXPECT_GE(wrecks, 1);
    // The flying enemy no longer exists after the frame, so its references must not be used here
    // and it is looked up by name instead.
    if (r.flying) {
      EXPECT_EQ(engine->findObject("EnemyHeli", true), nullptr) << "destroyed";
    } else {
      EXPECT_FALSE(enemy.activeSelf()) << "deactivated for reuse";
      // Back in service it can be destroyed again.
      enemy.setActive(true);
      // Being switched on again lifts the once-only guard: the list grows from one entry to two.
      d.TakeDamage(1.f);
      EXPECT_EQ(exploded.size(), 2u);
      engine->destroy(enemy);
      engine->frame();
    }
    // Every row puts its enemy at the same spot, so wrecks left here would be counted for the next
    // row.
    for (const auto& root : engine->activeScene()->roots())
      if (root->name() == "WreckedCar(Clone)") engine->destroy(*root);
  }
}

// The radio plays through the city music's own audio source, so one source tells which of the two
// is heard.
TEST_F(FormsLevelPartsTest, RadioPlaysInTheCarCyclesFourSongsAndYieldsToTheCityMusic) {
  ASSERT_TRUE(enterLevel());
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  // The source may hold no clip; that reads as an empty name.
  auto playing = [&] {
    return sound->bgAmbientCity->clip() ? sound->bgAmbientCity->clip()->name() : "";
  };
  pm().TransforPlayer();
  engine->frame();
  EXPECT_EQ(playing(), "Patrol Beat") << "the radio comes on with the car";
  auto* radio = pm().car->getComponent<CarRadioScript>();
  EXPECT_TRUE(radio->musicUIParent->activeSelf());
  sp::Button& next = *radio->changeMusicButton;
  std::vector<std::string> songs;
  // Starting from "Patrol Beat", three clicks walk through the other songs and the fourth wraps
  // round to the start.
  for (int i = 0; i < 4; ++i) {
    next.onClick.invoke();
    songs.push_back(playing());
  }
  EXPECT_EQ(songs, (std::vector<std::string>{"Night Shift", "Pursuit", "Downtown", "Patrol Beat"}));
  EXPECT_EQ(radio->songText->text(), "Patrol Beat");
  pm().TransforPlayer();  // out of the car: the radio goes with it, the city music returns
  EXPECT_EQ(sound->bgAmbientCity->clip(), sound->citybg);
  // Here it only matters that the panel cannot be seen, whether it or a parent was switched off.
  // At game over the player is still in the car, so there the panel's own flag is checked.
  EXPECT_FALSE(radio->musicUIParent->activeInHierarchy());
  // Entering the car again restarts the radio, which gives the game over below something to stop.
  pm().TransforPlayer();
  EXPECT_EQ(playing(), "Patrol Beat");
  LocalGameManager::GameOverEvent().raise();
  EXPECT_EQ(sound->bgAmbientCity->clip(), sound->citybg);
  EXPECT_FALSE(radio->musicUIParent->activeSelf());
}

TEST_F(FormsLevelPartsTest, RadioGuardsAgainstShortListsAndNoSongs) {
  ASSERT_TRUE(enterLevel());
  pm().TransforPlayer();
  engine->frame();
  auto* radio = pm().car->getComponent<CarRadioScript>();
  // Cuts the clips to indices 0 and 1 while the song count stays as it was, so stepping can reach
  // an index without a clip.
  radio->clipsToPlay.resize(2);
  radio->ChangeMusic();  // song 1 is there
  radio->ChangeMusic();  // song 2 is not: skipped and logged
  EXPECT_TRUE(log->contains("no song 2 to play"));
  // With a count of zero there is nothing to step to or wrap round: both calls must leave the
  // index alone.
  radio->totalSongs = 0;
  int index = radio->currentAudioClipIndex;
  radio->ChangeMusic();
  radio->EnableMusic(true);
  EXPECT_EQ(radio->currentAudioClipIndex, index);
}

// The variant serves as an index into the limb lists. Key "-1" gives 0, the other numbers give 1,
// and text that is no number also gives 1 but is logged.
TEST_F(FormsLevelPartsTest, RobotVariantFollowsTheEquippedRobotKey) {
  ASSERT_TRUE(enterLevel());
  GameStateController& state = *GlobalGameManager::Instance()->gameStateController;
  struct Row {
    const char* key;
    int variant;
    bool logged;
  };
  for (Row r : {Row{"-1", 0, false}, Row{"0", 1, false}, Row{"4", 1, false}, Row{"x", 1, true}}) {
    state.setEquippedRobot(r.key);  // stored as "robot_" + key
    auto& o = engine->createObject(std::string("Variant ") + r.key);
    auto& fx = o.addComponent<CharacterCustomEffects>();
    // Two entries make both variants valid for these lists. They are filled before the first
    // frame, when the component makes its choice.
    for (int k = 0; k < 2; ++k) {
      auto& limb = o.createChild("Limb" + std::to_string(k));
      fx.leftArms.emplace_back(&limb.transform());
      fx.equippoints.emplace_back(&limb.transform());
      fx.customInventary.emplace_back();
    }
    // The other limb lists hold one entry: too short for variant 1, logged and skipped.
    fx.rightArms.emplace_back(&o.transform());
    engine->frame();
    EXPECT_EQ(fx.variant(), r.variant) << r.key;
    EXPECT_EQ(fx.leftArm->object().name(), "Limb" + std::to_string(r.variant)) << r.key;
    // The searched text contains the quoted key, so a line logged for another row cannot match.
    EXPECT_EQ(log->contains(std::string("\"") + r.key + "\" is not a number"), r.logged) << r.key;
    // The single right arm sits at index 0, so variant 0 finds it and only variant 1 comes up
    // short.
    if (r.variant == 1) EXPECT_TRUE(log->contains("rightArms has no entry 1"));
  }
}

// Both variants share one hand and have two weapons each, so the outcome does not depend on which
// robot is equipped.
TEST_F(FormsLevelPartsTest, HandWeaponsAndEffectsAtTheirPlaces) {
  ASSERT_TRUE(enterLevel());
  auto& o = engine->createObject("EffectsRobot");
  auto& hand = o.createChild("Hand");
  hand.transform().setLocalPosition(Vec3(0.5f, 1.2f, 0.f));
  auto& fx = o.addComponent<CharacterCustomEffects>();
  for (int k = 0; k < 2; ++k) {
    fx.equippoints.emplace_back(&hand.transform());
    fx.rightArms.emplace_back(&hand.transform());
    fx.leftArms.emplace_back(&hand.transform());
    fx.leftLegs.emplace_back(&hand.transform());
    fx.rightLegs.emplace_back(&hand.transform());
    CustomInventary inv;
    for (int w = 0; w < 2; ++w)
      inv.weapons.emplace_back(&engine->createObject("Weapon" + std::to_string(w)));
    fx.customInventary.push_back(inv);
  }
  // One template serves for all effects; the copies are told apart by where they end up.
  auto spark = sp::makeTemplate("Spark", [](sp::SceneObject&) {});
  fx.powerupParticle = spark;
  fx.jumpLandParticle = spark;
  fx.leftArmParticle = fx.rightArmParticle = fx.leftLegParticle = fx.rightLegParticle = spark;
  engine->frame();
  EXPECT_FALSE(fx.hasWeapon);

  fx.InitWeapon(1);
  sp::SceneObject& w1 = *fx.custInv().weapons[1];
  EXPECT_TRUE(fx.hasWeapon);
  EXPECT_EQ(w1.parent(), &hand);
  EXPECT_EQ(w1.transform().localPosition(), Vec3(0.f));
  // Moves the weapon off its place, so that the second call has something to put right.
  w1.transform().setLocalPosition(Vec3(0.f, 0.3f, 0.f));
  fx.InitWeapon(1);  // the one already held: shown again, not taken off first
  EXPECT_EQ(w1.parent(), &hand);
  EXPECT_EQ(w1.transform().localPosition(), Vec3(0.f));
  // Index 7 lies beyond the two weapons, so the held weapon, 1, stays current.
  fx.InitWeapon(7);  // no such weapon: ignored
  EXPECT_EQ(fx.custInv().currentWeapon, 1);

  fx.runParticleAnimationAtPosition(ParticleAnimationType::powerup, Vec3(3.f, 0.f, 4.f), 1.f);
  fx.runParticleAnimation(ParticleAnimationType::allMelee, 0.4f);
  fx.runParticleAnimation(ParticleAnimationType::jumpLand, 0.4f);  // only allMelee spawns here
  // The placed effect is a root object at its point, while limb effects hang on the limb. All four
  // limbs are this hand, hence four children; the weapon is also a child, so the name is checked.
  int atPoint = 0, onHand = 0;
  for (const auto& root : engine->activeScene()->roots())
    if (root->name() == "Spark(Clone)" && root->transform().position() == Vec3(3.f, 0.f, 4.f))
      ++atPoint;
  for (const auto& c : hand.children())
    if (c->name() == "Spark(Clone)") ++onHand;
  EXPECT_EQ(atPoint, 1);
  EXPECT_EQ(onHand, 4) << "the four limb trails";
  // The flag is stored as given for the state the type selects: true sets sprinting, and false
  // with airborne clears grounded.
  fx.runParticleAnimationAtPositionWithBool(ParticleAnimationType::sprint, Vec3(1.f), true);
  EXPECT_TRUE(fx.isSprinting());
  fx.runParticleAnimationAtPositionWithBool(ParticleAnimationType::airborne, Vec3(1.f), false);
  EXPECT_FALSE(fx.isGrounded());
}

}  // namespace
}  // namespace sptest
