// Starting a mission walks down the selector, its group and the concrete mission; completing it
// walks back up with the analytics event and the unlocked-level counter.
#include "mission_fixture.h"
#include "platform/packages/traffic.h"

#include <set>

namespace missiontest {
namespace {

using MissionWalk = MissionTest;

TEST_F(MissionWalk, TypedStartsRunTheGroupOfThatKindAndEnemyRunsTheFirst) {
  struct Case {
    const char* type;
    int group;
    const char* semi;
    const char* typeGiven;
  };
  // "Enemy" and "Enemies" both lead to group 0, and the mission is told "Enemies" in either case:
  // it receives the group's own type, not the word the caller used.
  const Case cases[] = {{"Enemy", 0, "Enemies1", "Enemies"},
                        {"Enemies", 0, "Enemies1", "Enemies"},
                        {"MissionReach", 1, "Reach4", "MissionReach"},
                        {"Chase", 2, "Chase1", "Chase"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    build(1);
    engine->runFrames(3);
    int acted = 0;
    mega->StartMission([&] { ++acted; }, c.type);
    EXPECT_FALSE(mega->hasMission);  // only the untyped start sets it
    EXPECT_EQ(mega->currentMission.get(), nullptr);
    // One group becomes active and the two others must stay idle.
    for (int g = 0; g < 3; ++g) EXPECT_EQ(mega->missions[g]->isActive, g == c.group);
    EXPECT_EQ(mega->currentSemiMissionName, c.semi);
    EXPECT_EQ(mega->currentSemiMissionReach, 0);
    auto* s = mega->missions[c.group]->currentMission.get();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isActive);
    EXPECT_EQ(s->missionType, c.typeGiven);
    // The stamp is compared with the real time since startup, and no frame runs between the start
    // and this check.
    EXPECT_FLOAT_EQ(mega->missionStartedTimeStamp,
                    static_cast<float>(engine->time().realtimeSinceStartup()));
    // The statement is typed under its heading.
    engine->runGameSeconds(1.0);
    EXPECT_EQ(objective->txt->text(), std::string("Statement of ") + c.semi);
    EXPECT_EQ(objective->missionStatement->text(), std::string("Heading of ") + c.semi);
    EXPECT_TRUE(objective->panel->activeSelf());
    // Starting only stores the action. It must not run before the mission completes.
    EXPECT_EQ(acted, 0);
  }
}

TEST_F(MissionWalk, UntypedStartPicksGroupAndMissionFromTheSelectedLevel) {
  struct Case {
    int level;
    int group;  // -1: nothing starts
    std::set<std::string> semis;
  };
  // The mission index is the level less one: level 1 gives index 0 and level 2 gives index 1.
  // Level 3 would need a third mission and finds none. Levels 14 and 18 draw at random within
  // group 0 and group 1, so their cases list both possible missions.
  const Case cases[] = {{1, 0, {"Enemies1"}},
                        {2, 0, {"Enemies2"}},
                        {12, -1, {}},  // group 1 has no mission 11
                        {14, 0, {"Enemies1", "Enemies2"}},
                        {18, 1, {"Reach4", "Reach5"}},
                        {3, -1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    std::set<std::string> seen;
    // The repeats are for the random levels. With an even draw between two missions, 12 runs miss
    // one of them about once in 2048 times.
    for (int run = 0; run < 12; ++run) {
      build(c.level);
      // Cleared after the build, so the message looked for below can only come from this start.
      log->clear();
      mega->StartMission([] {});
      if (c.group < 0) {
        EXPECT_FALSE(mega->hasMission);
        EXPECT_EQ(mega->currentMission.get(), nullptr);
        EXPECT_EQ(mega->currentSemiMissionName, "");
        for (auto& g : mega->missions) EXPECT_FALSE(g->isActive);
        EXPECT_TRUE(log->contains("nothing started"));
        // A level that starts nothing has no draw in it, so one run is enough.
        break;
      }
      EXPECT_TRUE(mega->hasMission);
      EXPECT_EQ(mega->currentMission.get(), mega->missions[c.group].get());
      seen.insert(mega->currentSemiMissionName);
    }
    // Equal sets mean two things: no unexpected mission was started, and each listed one came up
    // at least once.
    if (c.group >= 0) EXPECT_EQ(seen, c.semis);
  }
}

TEST_F(MissionWalk, UntypedStartRefusesWhileRunningAndWithNoGroups) {
  build(1);
  int first = 0, second = 0;
  mega->StartMission([&] { ++first; });
  ASSERT_TRUE(mega->hasMission);
  mega->StartMission([&] { ++second; });
  // Still the first start's action.
  mega->EndMission();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  build(1);
  // The groups are removed after the scene is up, so both kinds of start meet an empty list.
  mega->missions.clear();
  mega->StartMission([] {});
  EXPECT_FALSE(mega->hasMission);
  mega->StartMission([] {}, "Enemy");  // typed start on an empty list: logged, nothing
  EXPECT_TRUE(log->contains("no mission group 0 among 0"));
}

TEST_F(MissionWalk, AMissionWithoutAnActionRefusesAndOneWithoutAnEndLogs) {
  build(1);
  auto* s = semi(0, 1);
  // An empty function is refused before any state changes, so the mission stays inactive and the
  // completion below finds nothing to end.
  s->StartMission({}, "Enemies");
  EXPECT_TRUE(log->contains("Please resend a try to resend a function"));
  EXPECT_FALSE(s->isActive);
  s->OnCompleteCurrentMission();
  EXPECT_TRUE(log->contains("No Mission Defined"));
  // The group was never started, so it has no current mission to complete; it logs this instead of
  // walking up to the selector.
  mega->missions[0]->OnMissionComplete();
  EXPECT_TRUE(log->contains("No is active"));
}

// Enemies: the mission completes only when no target is both alive and active.
TEST_F(MissionWalk, EnemiesCompleteWhenEveryTargetIsInactiveOrDestroyed) {
  enum Fate { Alive, Inactive, Destroyed };
  struct Case {
    const char* what;
    std::vector<Fate> fates;
    bool completes;
  };
  // "One alive" is the important case: one target still active holds the mission open although the
  // two others are gone in different ways.
  const Case cases[] = {{"all alive", {Alive, Alive, Alive}, false},
                        {"one alive", {Inactive, Destroyed, Alive}, false},
                        {"all inactive", {Inactive, Inactive, Inactive}, true},
                        {"all destroyed", {Destroyed, Destroyed, Destroyed}, true},
                        {"mixed", {Destroyed, Inactive, Destroyed}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    build(1);
    int done = 0;
    mega->StartMission([&] { ++done; }, "Enemy");
    auto* s = semi(0, 0);
    ASSERT_EQ(s->temp.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      auto* o = s->temp[i].get();
      ASSERT_NE(o, nullptr);
      EXPECT_TRUE(o->activeSelf());
      EXPECT_EQ(o->transform().position(), sp::Vec3(10.f * i, 0.f, 20.f));
      if (c.fates[i] == Inactive) o->setActive(false);
      // A destroyed target leaves an empty reference in the list, while an inactive one is still a
      // valid object. The check has to handle both.
      if (c.fates[i] == Destroyed) engine->destroy(*o);
    }
    engine->runGameSeconds(1.1);  // one repeated check
    EXPECT_EQ(done, c.completes ? 1 : 0);
    EXPECT_EQ(s->isActive, !c.completes);
    // The repeating check must be cancelled on completion, or it would run again on a finished
    // mission.
    EXPECT_EQ(s->isCallPending(SemiMission::kStartChecking), !c.completes);
    if (c.completes) {
      EXPECT_TRUE(s->temp.empty());
      // Only targets that still exist can be handed over for later clearing. "All inactive" gives
      // 3, "all destroyed" gives 0 and "mixed" gives 1.
      const auto inactive = std::count(c.fates.begin(), c.fates.end(), Inactive);
      EXPECT_EQ(static_cast<long>(container->garbageCollector.size()), inactive);
      EXPECT_FALSE(mega->missions[0]->isActive);
      EXPECT_EQ(deal->list.size(), 0u);  // the deal goes with the mission
    } else {
      // While the mission goes on, the counter holds the targets still alive: 3 for "all alive"
      // and 1 for "one alive".
      EXPECT_EQ(s->forEnemyCounter,
                static_cast<int>(std::count(c.fates.begin(), c.fates.end(), Alive)));
      EXPECT_EQ(deal->list.size(), 2u);
    }
  }
}

TEST_F(MissionWalk, AChaseCompletesWhenItsCarsStopAndNeverWhenItHasNone) {
  build(1);
  int done = 0;
  mega->StartMission([&] { ++done; }, "Chase");
  auto* s = semi(2, 0);
  ASSERT_EQ(s->temp.size(), 1u);
  // The chase gets a placed car itself, not a copy.
  auto* car = s->temp[0].get();
  // The car is picked from the placed ones, and either is accepted, so the test does not depend on
  // the choice.
  EXPECT_TRUE(car == chaseCars[0] || car == chaseCars[1]);
  engine->runGameSeconds(1.1);
  EXPECT_EQ(done, 0);
  car->setActive(false);
  engine->runGameSeconds(1.1);
  EXPECT_EQ(done, 1);
  ASSERT_EQ(container->garbageCollector.size(), 1u);
  // The leftovers are cleared on the next untyped start, and an AI car would stay.
  EXPECT_EQ(container->garbageCollector[0].get(), car);

  build(1);
  // Only the container's list is emptied. The chase then has no targets at all, and that must not
  // count as all of them being stopped: it is still active after 3 s of checks.
  container->aiCars.clear();
  mega->StartMission([&] { ++done; }, "Chase");
  EXPECT_TRUE(semi(2, 0)->temp.empty());
  engine->runGameSeconds(3.0);
  EXPECT_TRUE(semi(2, 0)->isActive);
}

TEST_F(MissionWalk, CompletingWalksUpWithTheMissionIndexAndEndStatement) {
  build(2);  // the group's second mission
  int done = 0;
  mega->StartMission([&] { ++done; });
  auto* s = semi(0, 1);
  ASSERT_TRUE(s->isActive);
  // Stopping the targets lets the repeated check find the end, so the whole walk from mission to
  // group to selector is exercised.
  for (auto& t : s->temp) t->setActive(false);
  engine->runGameSeconds(1.1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(mega->hasMission);
  EXPECT_EQ(mega->currentMission.get(), nullptr);
  auto ev = events();
  ASSERT_FALSE(ev.empty());
  EXPECT_EQ(ev.back().name, "LevelProgression");
  // The event carries the index from zero, so the second mission reports 1.
  EXPECT_EQ(ev.back().parameters["LevelCompleted"], 1);
  // The end statement is one of the selector's three, so the test asks only that it is among them.
  // The heading checked below comes from the mission itself.
  EXPECT_NE(std::find(mega->objectiveEnd.begin(), mega->objectiveEnd.end(), s->missionEndStatement),
            mega->objectiveEnd.end());
  engine->runGameSeconds(1.0);
  EXPECT_EQ(objective->txt->text(), s->missionEndStatement);
  EXPECT_EQ(objective->missionStatement->text(), "End of Enemies2");
}

TEST_F(MissionWalk, TheUnlockedCounterAdvancesOnlyOnTheHighestLevelUpToTen) {
  struct Case {
    int stored, selected, want;
  };
  // In order: the highest level moves the counter on, 9 may still become 10, 10 is the ceiling,
  // and replaying level 1 with 3 unlocked changes nothing.
  const Case cases[] = {{1, 1, 2}, {9, 9, 10}, {10, 10, 10}, {3, 1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << "/" << c.selected);
    build(c.selected);
    engine->prefs().setInt(MegaMissionManager::kLevelsUnlockedPref, c.stored);
    // No mission is running here; ending one directly is enough to reach the counter, which was
    // stored after the build.
    mega->EndMission();
    EXPECT_EQ(engine->prefs().getInt(MegaMissionManager::kLevelsUnlockedPref), c.want);
  }
}

TEST_F(MissionWalk, FailRestartsOnTheNextFrameAndOnlyAChaseKeepsItsLeftovers) {
  struct Case {
    const char* type;
    int group;
    bool keeps;
  };
  const Case cases[] = {{"Enemy", 0, false}, {"Chase", 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    build(1);
    int done = 0;
    mega->StartMission([&] { ++done; }, c.type);
    auto* s = semi(c.group, 0);
    // Fail empties the mission's own list, so the references are copied first to see later what
    // became of the old targets.
    std::vector<sp::Ref<sp::SceneObject>> before = s->temp;
    ASSERT_FALSE(before.empty());
    s->Fail();
    EXPECT_TRUE(s->temp.empty());
    // Fail does not pass its targets to the container for later clearing. Enemies are destroyed
    // and a chase's cars are left in place.
    EXPECT_TRUE(container->garbageCollector.empty());
    EXPECT_FALSE(s->isCallPending(SemiMission::kStartChecking));
    engine->frame();
    // Restarted: filled and checking again, with the same action and type.
    for (auto& b : before) EXPECT_EQ(static_cast<bool>(b.get()), c.keeps);
    EXPECT_TRUE(s->isActive);
    EXPECT_FALSE(s->temp.empty());
    EXPECT_TRUE(s->isCallPending(SemiMission::kStartChecking));
    EXPECT_EQ(s->missionType, c.group == 0 ? "Enemies" : "Chase");
    for (auto& t : s->temp) t->setActive(false);
    engine->runGameSeconds(1.1);
    // No new start was made, so this count proves that the restart kept the first action.
    EXPECT_EQ(done, 1);
  }
}

TEST_F(MissionWalk, TheThreeFailsForgetTheirLayer) {
  build(1);
  int done = 0;
  // An untyped start, because only that one sets the selector's own state, which the last part
  // checks.
  mega->StartMission([&] { ++done; });
  auto* group = mega->missions[0].get();
  auto* s = semi(0, 0);
  s->OnMissionFail();
  EXPECT_FALSE(s->isActive);
  EXPECT_FALSE(s->hasFun);
  s->OnCompleteCurrentMission();
  EXPECT_TRUE(log->contains("No Mission Defined"));
  // Each layer forgets only its own state, so the mission, the group and the selector are failed
  // one after the other, from the bottom up.
  group->OnMissionFail();
  EXPECT_FALSE(group->isActive);
  auto ev = events();
  ASSERT_FALSE(ev.empty());
  // The failed level is sent as text, "0", unlike the completed level, which is a number.
  EXPECT_EQ(ev.back().parameters["Level Failed"], "0");
  mega->OnMissionFail();
  EXPECT_FALSE(mega->hasMission);
  EXPECT_EQ(mega->currentMission.get(), nullptr);
  EXPECT_FALSE(static_cast<bool>(mega->action));
  // The action is already dropped, so ending now has nothing to call and the counter stays at 0.
  mega->EndMission();
  EXPECT_EQ(done, 0);
}

TEST_F(MissionWalk, ClearPreviousDestroysLeftoversButKeepsAiCars) {
  build(1);
  auto& plain = engine->createObject("Leftover");
  auto& aiCar = engine->createObject("AiCar");
  aiCar.addComponent<sp::AiCarController>();
  auto& gone = engine->createObject("Gone");
  container->garbageCollector = {&plain, &aiCar, &gone};
  // Destroyed and given a frame beforehand, so the list holds an empty reference that the clearing
  // has to step over.
  engine->destroy(gone);
  engine->frame();
  mega->ClearPrevious();
  engine->frame();
  // The AI car leaves the list as well, although its object stays in the scene.
  EXPECT_TRUE(container->garbageCollector.empty());
  EXPECT_EQ(engine->findObject("Leftover"), nullptr);
  EXPECT_NE(engine->findObject("AiCar"), nullptr);
}

}  // namespace
}  // namespace missiontest
