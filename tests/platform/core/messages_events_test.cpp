#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace {

class Receiver : public sp::Component {
  SP_COMPONENT(Receiver)
 public:
  // Three handlers share one name and differ in argument type. A typed handler takes only its own
  // type, while the one without an argument answers whatever is sent.
  Receiver() {
    onMessage<float>("TakeDamage", &Receiver::TakeDamageFloat);
    onMessage<int>("TakeDamage", &Receiver::TakeDamageInt);
    onMessage("TakeDamage", &Receiver::Hit);
  }
  std::vector<std::string> got;
  // The cast drops the decimals, so 40.f is recorded as "float 40".
  void TakeDamageFloat(float v) { got.push_back("float " + std::to_string(static_cast<int>(v))); }
  void TakeDamageInt(int v) { got.push_back("int " + std::to_string(v)); }
  void Hit() { got.push_back("none"); }
};

using Messages = sptest::EngineTest;

TEST_F(Messages, HandlersMatchByNameAndArgumentType) {
  Receiver* r = nullptr;
  loadTestScene([&](sp::Scene& s) { r = &s.createObject("R").addComponent<Receiver>(); });
  // The result counts the handlers that ran: the float one and the one without an argument.
  EXPECT_EQ(sp::sendNamed(r->object(), "TakeDamage", 40.f), 2);
  EXPECT_EQ(r->got, (std::vector<std::string>{"float 40", "none"}));
  r->got.clear();
  // The int is not converted to reach the float handler.
  sp::sendNamed(r->object(), "TakeDamage", 7);
  EXPECT_EQ(r->got, (std::vector<std::string>{"int 7", "none"}));
  r->got.clear();
  sp::sendNamed(r->object(), "TakeDamage", std::string("x"));
  EXPECT_EQ(r->got, (std::vector<std::string>{"none"}));
  EXPECT_EQ(sp::sendNamed(r->object(), "NoSuchThing", 1.f), 0);
  r->object().setActive(false);
  // An inactive object receives nothing, even though its handlers are registered.
  EXPECT_EQ(sp::sendNamed(r->object(), "TakeDamage", 1.f), 0);
}

// ---- events

class Listener : public sp::Component {
  SP_COMPONENT(Listener)
 public:
  static inline sp::Event<int> Ping;
  std::vector<int> heard;
  // Runs after the value is stored, so a test can change the listener list in the middle of a
  // raise.
  std::function<void()> onHear;
  void Heard(int v) {
    heard.push_back(v);
    if (onHear) onHear();
  }
};

class Events : public sptest::EngineTest {
 protected:
  Listener* a = nullptr;
  Listener* b = nullptr;
  Listener* c = nullptr;
  void SetUp() override {
    // The base comes first because loading the scene needs its engine; TearDown goes in reverse,
    // emptying the event before the base cleans up.
    EngineTest::SetUp();
    Listener::Ping.clear();
    loadTestScene([this](sp::Scene& s) {
      a = &s.createObject("A").addComponent<Listener>();
      b = &s.createObject("B").addComponent<Listener>();
      c = &s.createObject("C").addComponent<Listener>();
    });
  }
  void TearDown() override {
    Listener::Ping.clear();
    EngineTest::TearDown();
  }
};

TEST_F(Events, AddingTwiceCallsTwiceRemovingOnceLeavesOne) {
  Listener::Ping.add(a, &Listener::Heard);
  Listener::Ping.add(a, &Listener::Heard);
  Listener::Ping.raise(1);
  // Two registrations give two calls for the first raise; one is then removed, so the second raise
  // brings the total to 3.
  EXPECT_EQ(a->heard.size(), 2u);
  Listener::Ping.remove(a, &Listener::Heard);
  Listener::Ping.raise(2);
  EXPECT_EQ(a->heard.size(), 3u);
}

TEST_F(Events, RaiseCallsTheListenersPresentWhenItBegan) {
  Listener::Ping.add(a, &Listener::Heard);
  // a must be registered before b, so that its handler removes b before b's turn in the same
  // raise.
  Listener::Ping.add(b, &Listener::Heard);
  // a adds c and removes b during the raise: c waits for the next raise, b is still called.
  a->onHear = [this] {
    Listener::Ping.add(c, &Listener::Heard);
    Listener::Ping.remove(b, &Listener::Heard);
    // Makes the change happen once. It has to be the last statement, because it destroys the
    // running lambda together with its captured this.
    a->onHear = nullptr;
  };
  Listener::Ping.raise(1);
  EXPECT_EQ(b->heard, std::vector<int>{1});
  EXPECT_TRUE(c->heard.empty());
  Listener::Ping.raise(2);
  EXPECT_EQ(a->heard, (std::vector<int>{1, 2}));
  EXPECT_EQ(b->heard, std::vector<int>{1});
  EXPECT_EQ(c->heard, std::vector<int>{2});
}

TEST_F(Events, DestroyedListenerIsSkipped) {
  Listener::Ping.add(a, &Listener::Heard);
  Listener::Ping.add(b, &Listener::Heard);
  // No remove call is made for b: the event itself has to notice that the listener is gone and
  // stop counting it.
  engine->destroy(b->object());
  engine->frame();
  Listener::Ping.raise(3);
  EXPECT_EQ(a->heard, std::vector<int>{3});
  EXPECT_EQ(Listener::Ping.listenerCount(), 1);
}

TEST_F(Events, ActionListRunsItsCallsInOrder) {
  sp::ActionList<int> list;
  std::vector<int> order;
  list.add([&](int v) { order.push_back(v * 10); });
  list.add(a, &Listener::Heard);
  list.add([&](int v) { order.push_back(v * 100); }, b);
  list.invoke(2);
  // With v = 2 the lambdas push 20 and then 200, in the order they were added.
  EXPECT_EQ(order, (std::vector<int>{20, 200}));
  EXPECT_EQ(a->heard, std::vector<int>{2});
}

TEST_F(Events, MainThreadQueueRunsPostedWorkOncePerFrame) {
  int ran = 0;
  std::thread worker([&] { engine->mainThreadQueue().post([&] { ++ran; }); });
  // Joining first means the post is complete and ran is not shared between running threads; the 0
  // below shows the worker did not run the work itself.
  worker.join();
  EXPECT_EQ(ran, 0);
  engine->frame();
  EXPECT_EQ(ran, 1);
  engine->frame();
  EXPECT_EQ(ran, 1);
}

// A replay's limit counts each source apart: the services' answer that came first does not
// stand in for the navigation's piece the recording ran, and a drain waits for a piece due.
TEST_F(Events, MainThreadQueueLimitsEachSourceApart) {
  using sp::WorkSource;
  auto& q = engine->mainThreadQueue();
  std::vector<std::string> ran;
  q.post([&] { ran.push_back("services 1"); });
  q.post([&] { ran.push_back("services 2"); });
  q.setLimit(sp::WorkCounts{1, 0});
  engine->frame();
  EXPECT_EQ(ran, std::vector<std::string>{"services 1"});
  EXPECT_EQ(q.lastDrained(), (sp::WorkCounts{1, 0}));

  // The navigation's piece, posted by a thread still at work when the frame starts.
  q.setLimit(sp::WorkCounts{0, 1}, std::chrono::milliseconds(60000));
  std::thread worker([&] { q.post([&] { ran.push_back("navigation"); }, WorkSource::Navigation); });
  engine->frame();
  worker.join();
  EXPECT_TRUE(q.lastWaitMet());
  EXPECT_EQ(ran, (std::vector<std::string>{"services 1", "navigation"}));
  EXPECT_EQ(q.lastDrained(), (sp::WorkCounts{0, 1}));

  q.setLimit(std::nullopt);
  engine->frame();
  EXPECT_EQ(ran.back(), "services 2");
  EXPECT_TRUE(q.empty());
}

}  // namespace
