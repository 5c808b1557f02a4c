#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/state_dump.h"
#include "test_support.h"

namespace {

class Gauge : public sp::Component {
  SP_COMPONENT(Gauge)
 public:
  int value = 7;
  void onCreate() override { engine().stateDump().offer("gauge", *this); }
};

// Offered under the gauge's kind but of another type: a wiring fault.
class Dial : public sp::Component {
  SP_COMPONENT(Dial)
 public:
  void onCreate() override { engine().stateDump().offer("gauge", *this); }
};

class Unclaimed : public sp::Component {
  SP_COMPONENT(Unclaimed)
 public:
  void onCreate() override { engine().stateDump().offer("nobodyMakesThis", *this); }
};

class StateDumpOffers : public sptest::EngineTest {
 protected:
  static void SetUpTestSuite() {
    sp::StateDump::addMaker<Gauge>("gauge", [](sp::StateDump& dump, Gauge& g) {
      Gauge* p = &g;
      dump.addSection(
          "gauge", [p] { return nlohmann::json(p->value); }, p);
    });
  }
};

// The section is there while its offering object lives and carries its live state.
TEST_F(StateDumpOffers, AnOfferGetsTheMakersSectionOwnedByTheObject) {
  Gauge* gauge = nullptr;
  loadTestScene([&](sp::Scene& s) { gauge = &s.createObject("G").addComponent<Gauge>(); });
  gauge->value = 12;
  EXPECT_EQ(engine->stateDump().dump()["gauge"], 12);
  engine->destroy(gauge->object());
  engine->runFrames(1);
  EXPECT_FALSE(engine->stateDump().dump().contains("gauge"));
}

TEST_F(StateDumpOffers, AnOfferOfAnotherTypeIsLoggedAndOneNobodyTakesIsDropped) {
  loadTestScene([](sp::Scene& s) {
    s.createObject("D").addComponent<Dial>();
    s.createObject("U").addComponent<Unclaimed>();
  });
  auto dump = engine->stateDump().dump();
  EXPECT_FALSE(dump.contains("gauge"));
  EXPECT_FALSE(dump.contains("nobodyMakesThis"));
  EXPECT_TRUE(
      log->contains(sp::LogLevel::Error, "Dump sections of gauge are made for another type"));
  EXPECT_EQ(log->count("Dump sections of"), 1);
}

}  // namespace
