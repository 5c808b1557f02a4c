#include <gtest/gtest.h>

#include "platform/core/messages.h"
#include "test_support.h"

namespace {

constexpr sp::MessageName<int> kPoints{"Points"};
constexpr sp::MessageName<float> kAmount{"Points"};
constexpr sp::MessageName<> kWake{"Wake", sp::Receivers::expected};
constexpr sp::MessageName<> kPing{"Ping"};

class PointsCounter : public sp::Component {
  SP_COMPONENT(PointsCounter)
 public:
  PointsCounter() { onMessage(kPoints, &PointsCounter::add); }
  int total = 0;
  void add(int v) { total += v; }
};

class MessageNames : public sptest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sp::messages::setChecking(true);
    loadTestScene(
        [&](sp::Scene& s) { counter = &s.createObject("Counter").addComponent<PointsCounter>(); });
  }
  PointsCounter* counter = nullptr;
};

TEST_F(MessageNames, ATypedSendReachesTheReceiversOfItsNameAndType) {
  EXPECT_EQ(sp::send(counter->object(), kPoints, 5), 1);
  EXPECT_EQ(counter->total, 5);
  EXPECT_FALSE(log->contains(sp::LogLevel::Error, "message"));
}

// Each fault is one error line however often it happens; a clean send or an optional name
// with no receiver logs nothing.
TEST_F(MessageNames, ALostSendIsLoggedOnceAsAnError) {
  struct Case {
    const char* what;
    std::function<int()> send;
    const char* line;
  };
  std::vector<Case> cases{
      {"receivers of another type", [&] { return sp::send(counter->object(), kAmount, 2.5f); },
       "message \"Points\" sent with float to Counter reached no receiver: its receivers take int"},
      {"no receiver where one is expected", [&] { return sp::send(counter->object(), kWake); },
       "message \"Wake\" sent with no argument to Counter reached no receiver, and the scene "
       "expects one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log->clear();
    EXPECT_EQ(c.send(), 0);
    EXPECT_EQ(c.send(), 0);
    EXPECT_EQ(log->count(c.line), 1);
  }
  EXPECT_EQ(counter->total, 0);
  log->clear();
  EXPECT_EQ(sp::send(counter->object(), kPing), 0);
  EXPECT_FALSE(log->contains(sp::LogLevel::Error, "message"));
}

TEST_F(MessageNames, WithCheckingOffALostSendIsQuiet) {
  sp::messages::setChecking(false);
  EXPECT_EQ(sp::send(counter->object(), kAmount, 2.5f), 0);
  EXPECT_FALSE(log->contains(sp::LogLevel::Error, "message"));
}

TEST_F(MessageNames, CheckingIsOnByDefaultOnlyInDevelopmentBuilds) {
  makeEngine();
#ifdef SP_DEVELOPMENT_BUILD
  EXPECT_TRUE(sp::messages::checking());
#else
  EXPECT_FALSE(sp::messages::checking());
#endif
}

}  // namespace
