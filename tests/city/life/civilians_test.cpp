#include <gtest/gtest.h>

#include "city/people/civilian_ai_controller.h"
#include "city/people/npc.h"
#include "city_fixture.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/packages/character.h"
#include "platform/packages/creature_ai.h"
#include "scenes/models/city_life_models.h"

namespace {

using scenes::models::PersonKind;
using sp::Vec3;

class CiviliansTest : public sptest::CityTest {
 protected:
  sp::SceneObject& spawnPerson(PersonKind kind, const Vec3& at = Vec3(0.f)) {
    return engine->instantiate(scenes::models::personTemplate(kind, 0), at, sp::math::identity());
  }
};

TEST_F(CiviliansTest, DamageRunsHealthOutThenEveryFurtherHitPlaysTheDeathAgain) {
  struct Case {
    std::vector<int> hits;
    bool dead;
    int deathSounds;
    int healthAfter;
  };
  const Case cases[] = {
      {{30}, false, 0, 70},   {{60, 39}, false, 0, 1}, {{100}, true, 1, 0},
      {{60, 40}, true, 1, 0}, {{150}, true, 1, -50},   {{100, 5, 5}, true, 3, 0},
  };
  for (const Case& c : cases) {
    loadCity({});
    auto& civ = *spawnPerson(PersonKind::Civilian).getComponent<CivilianAiController>();
    engine->frame();
    ASSERT_EQ(civ.currentHealth, 100);
    std::uint64_t before = civ.getComponent<sp::AudioSource>()->oneShotCount();
    for (int h : c.hits) sp::sendNamed(civ.object(), "TakeDamage", h);
    auto* anim = civ.getComponent<sp::Animator>();
    EXPECT_EQ(civ.isDead(), c.dead) << c.hits.size();
    EXPECT_EQ(anim->isTriggerSet("isDead"), c.dead);
    EXPECT_EQ(civ.currentHealth, c.healthAfter);
    EXPECT_EQ(civ.getComponent<sp::AudioSource>()->oneShotCount() - before,
              static_cast<std::uint64_t>(c.deathSounds));
    runSeconds(6.9);
    EXPECT_FALSE(civ.isSurrended);
    runSeconds(0.2);
    EXPECT_EQ(civ.isSurrended, c.dead) << "\"Surrendered\" follows the death by 7 s";
    if (c.dead) EXPECT_TRUE(anim->currentState().isName("Dead"));
  }
}

// Counts the baton's collisions with what it sits on.
class BatonContacts : public sp::Component {
  SP_COMPONENT(BatonContacts)
 public:
  void onCollisionBegin(const sp::Collision& c) override {
    if (c.object && c.object->compareTag("Danda")) ++count;
  }
  int count = 0;
};

TEST_F(CiviliansTest, ABatonCollisionSurrendersOnceAndASecondPlaysNothing) {
  sp::SceneObject* baton = nullptr;
  loadCity([&](sp::Scene& s) {
    baton = &addPlayer(s, Vec3(0.f, 0.f, 10.f), "Baton");
    baton->setTag("Danda");
    baton->getComponent<sp::Rigidbody>()->setUseGravity(false);
  });
  sp::SceneObject& civ = spawnPerson(PersonKind::Civilian);
  civ.getComponent<sp::CreatureAI>()->setEnabled(false);
  auto& contacts = civ.addComponent<BatonContacts>();
  auto& c = *civ.getComponent<CivilianAiController>();
  auto& rb = *baton->getComponent<sp::Rigidbody>();
  auto& audio = *civ.getComponent<sp::AudioSource>();
  for (int swing = 0; swing < 2; ++swing) {
    std::uint64_t sounds = audio.oneShotCount();
    baton->transform().setPosition(Vec3(0.f, 0.f, 3.f));
    rb.setVelocity(Vec3(0.f, 0.f, -6.f));
    for (int i = 0; i < 60 && contacts.count == swing; ++i) engine->frame();
    ASSERT_EQ(contacts.count, swing + 1) << "the baton reached the civilian";
    EXPECT_TRUE(c.hasSurrenderedOrDied());
    EXPECT_TRUE(civ.getComponent<sp::Animator>()->getBool("isSur"));
    EXPECT_EQ(audio.oneShotCount() - sounds, swing == 0 ? 1u : 0u) << "swing " << swing;
    // Away again, so the next swing is a new contact.
    baton->transform().setPosition(Vec3(0.f, 0.f, 10.f));
    rb.setVelocity(Vec3(0.f));
    engine->runFrames(3);
  }
  runSeconds(8.0);
  EXPECT_FALSE(c.isSurrended) << "a baton surrender schedules no \"Surrendered\"";
}

TEST_F(CiviliansTest, AMeleeHitBoxEnteringTheTriggerSurrendersAndMarksItSevenSecondsLater) {
  sp::SceneObject* robot = nullptr;
  sp::MeleeHitBox* box = nullptr;
  loadCity([&](sp::Scene& s) {
    robot = &addPlayer(s, Vec3(0.f, 0.f, 6.f), "Robot");
    robot->getComponent<sp::Rigidbody>()->setUseGravity(false);
    box = &sp::addMeleeHitBox(*robot, "Fist", Vec3(0.f, 1.f, -1.2f), Vec3(0.5f), 25.f);
    box->message = {"TakeDamage", sp::DamageArg::Int};
  });
  sp::SceneObject& civ = spawnPerson(PersonKind::Civilian);
  civ.getComponent<sp::CreatureAI>()->setEnabled(false);
  auto& c = *civ.getComponent<CivilianAiController>();
  engine->frame();
  box->object().getComponent<sp::BoxCollider>()->setEnabled(true);
  box->beginSwing();
  runSeconds(0.2);
  EXPECT_FALSE(c.hasSurrenderedOrDied()) << "the swing is still 4 m away";
  robot->transform().setPosition(Vec3(0.f, 0.f, 1.5f));
  runSeconds(0.2);
  EXPECT_TRUE(c.hasSurrenderedOrDied());
  EXPECT_TRUE(civ.getComponent<sp::Animator>()->getBool("isSur"));
  EXPECT_EQ(civ.getComponent<sp::AudioSource>()->oneShotCount(), 1u);
  EXPECT_EQ(c.currentHealth, 75) << "the swing's damage arrived as an int";
  runSeconds(7.0);
  EXPECT_TRUE(c.isSurrended);
}

TEST_F(CiviliansTest, EachAttackTypeSwitchesTheCreatureOnceAtItsFirstDamage) {
  struct Case {
    PersonKind kind;
    sp::Confidence confidence;
    sp::CreatureBehaviour behaviour;
    bool targetsPlayer;
  };
  const Case cases[] = {
      {PersonKind::Civilian, sp::Confidence::Coward, sp::CreatureBehaviour::Cautious, false},
      {PersonKind::GangsterShoot, sp::Confidence::Brave, sp::CreatureBehaviour::Aggressive, true},
      {PersonKind::GangsterMelee, sp::Confidence::Brave, sp::CreatureBehaviour::Aggressive, true},
  };
  for (const Case& c : cases) {
    loadCity({});
    sp::SceneObject& o = spawnPerson(c.kind);
    engine->frame();
    auto& npc = *o.getComponent<NPC>();
    auto& ai = *o.getComponent<sp::CreatureAI>();
    EXPECT_FLOAT_EQ(ai.waitBetweenAttacks, npc.waitBeforeNextAttack);
    EXPECT_EQ(ai.behaviour, sp::CreatureBehaviour::Cautious) << "passive until hit";
    for (int i = 0; i < 3; ++i) sp::sendNamed(o, "TakeDamage", 10);
    EXPECT_EQ(npc.switches(), 1) << "applied once for three hits";
    EXPECT_EQ(ai.confidence, c.confidence);
    EXPECT_EQ(ai.behaviour, c.behaviour);
    EXPECT_EQ(ai.currentHealth, 70) << "hits by name reach the creature";
    (void)c.targetsPlayer;
    if (c.kind == PersonKind::Civilian)
      EXPECT_EQ(ai.wanderAnimation, sp::WanderAnimation::Run);
    else
      EXPECT_EQ(ai.wanderType, sp::WanderType::Destination);
    // Fleeing is once only; aggression by hand applies each time.
    npc.SetAIToFlee();
    npc.SetAIToAggresive();
    npc.SetAIToAggresive();
    EXPECT_EQ(npc.switches(), c.kind == PersonKind::Civilian ? 3 : 4);
  }
}

}  // namespace
