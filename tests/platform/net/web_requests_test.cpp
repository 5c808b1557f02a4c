#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "loopback_server.h"
#include "platform/io/files.h"
#include "platform/net/web_requests.h"
#include "test_support.h"

using sp::net::WebResult;

namespace {

class WebRequestsTest : public sptest::EngineTest {
 protected:
  // Steps frames until the request ends; bounded in wall time so a hang fails instead.
  void runUntilDone(const sp::net::WebRequestPtr& req, double wallSeconds = 5.0) {
    // The steady clock is not moved by changes to the system time, so the limit holds.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    // Running out of time just ends the loop without a failure of its own, so callers have to
    // check isDone afterwards.
    while (!req->isDone() && std::chrono::steady_clock::now() < until) {
      engine->frame();
      // Gives other threads a turn, since this loop otherwise spins without a pause.
      std::this_thread::yield();
    }
  }
  sptest::LoopbackServer server;
};

// `name` serves both as the path on the server and as the label in failure output.
struct Case {
  const char* name;
  sptest::HttpReply reply;
  WebResult result;
  long code;
};

TEST_F(WebRequestsTest, EndsInSuccessOrServerErrorWithItsStatus) {
  // The length is given because the zero byte after "PNG" would otherwise end the string at 4 of
  // its 8 bytes.
  std::string binary("\x89PNG\0\x01\x02\xff", 8);
  std::vector<Case> cases = {
      {"/ok", {200, binary}, WebResult::Success, 200},
      {"/empty", {204, ""}, WebResult::Success, 204},
      {"/missing", {404, "nope"}, WebResult::ProtocolError, 404},
      {"/broken", {500, "boom"}, WebResult::ProtocolError, 500},
      {"/busy",
       {429, "later", "text/plain", {{"Retry-After", "10"}}},
       WebResult::ProtocolError,
       429},
  };
  for (auto& c : cases) server.serve(c.name, c.reply);
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto req = sp::net::webGet(server.url(c.name));
    // webGet returns before the request has ended; the outcome comes with later frames.
    EXPECT_FALSE(req->isDone());
    runUntilDone(req);
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->result(), c.result);
    EXPECT_EQ(req->responseCode(), c.code);
    // The body is kept for error statuses as well, so a caller can read what the server said.
    EXPECT_EQ(req->text(), c.reply.body);
    // Holds both ways: a success has no error text, and a failure must have one.
    EXPECT_EQ(req->error().empty(), c.result == WebResult::Success);
  }
  EXPECT_EQ(engine->system<sp::net::WebRequests>()->inFlight(), 0);
}

TEST_F(WebRequestsTest, NetworkErrorsForRefusedConnectionsMissingFilesAndTimeouts) {
  // Started only to obtain an address and then stopped, so that nothing listens there any more.
  sptest::LoopbackServer gone;
  std::string goneUrl = gone.url("/x");
  gone.stop();
  // Has to be set before webGet, because a request takes its timeout from the setting.
  engine->settings().set("web.timeoutSeconds", 0.2);
  server.serve("/slow", sptest::HttpReply{200, "late", "text/plain", {}, 800});

  // In these three cases no usable response arrives at all, which gives ConnectionError, whereas a
  // 404 from a live server is a ProtocolError.
  for (std::string url :
       {goneUrl, "file://" + dir->file("no-such-file.bin"), server.url("/slow")}) {
    SCOPED_TRACE(url);
    auto req = sp::net::webGet(url);
    runUntilDone(req);
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->result(), WebResult::ConnectionError);
    EXPECT_FALSE(req->error().empty());
  }
}

TEST_F(WebRequestsTest, TimeoutComesFromTheSettingWithA30SecondDefault) {
  server.serve("/t", sptest::HttpReply{200, "x"});
  auto a = sp::net::webGet(server.url("/t"));
  EXPECT_DOUBLE_EQ(a->timeoutSeconds(), 30.0);
  // Set as a whole number and read back as 5.0, so the setting accepts either form.
  engine->settings().set("web.timeoutSeconds", 5);
  auto b = sp::net::webGet(server.url("/t"));
  EXPECT_DOUBLE_EQ(b->timeoutSeconds(), 5.0);
  runUntilDone(a);
  runUntilDone(b);
  EXPECT_TRUE(a->succeeded() && b->succeeded());
}

TEST_F(WebRequestsTest, ReadsFileAddresses) {
  // Again an explicit length: the zero byte sits after "zip", and the text comparison below must
  // cover all 8 bytes.
  std::string bytes("zip\0body", 8);
  ASSERT_TRUE(sp::files::writeAtomic(dir->file("a b.bin"), bytes));
  // The %20 has to be decoded to a space, as the file on disk is named "a b.bin".
  auto req = sp::net::webGet("file://" + dir->file("a%20b.bin"));
  runUntilDone(req);
  ASSERT_TRUE(req->succeeded()) << req->error();
  EXPECT_EQ(req->text(), bytes);
}

TEST_F(WebRequestsTest, CallbackRunsOnceOnTheMainThreadInsideAFrame) {
  server.serve("/cb", sptest::HttpReply{200, "hello"});
  int calls = 0;
  std::thread::id where;
  // Starts at -1, so a callback that never ran fails the check for a frame above 0.
  std::int64_t frameAtCall = -1;
  auto req = sp::net::webGet(server.url("/cb"), [&](sp::net::WebRequest& r) {
    ++calls;
    where = std::this_thread::get_id();
    frameAtCall = engine->time().frameCount();
    EXPECT_EQ(r.text(), "hello");
  });
  runUntilDone(req);
  // More frames after the end, in which a second call would show up in the count.
  engine->runFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
  EXPECT_GT(frameAtCall, 0);
}

TEST_F(WebRequestsTest, CancelEndsTheRequestWithoutItsCallback) {
  server.serve("/slow", sptest::HttpReply{200, "late", "text/plain", {}, 300});
  bool called = false;
  auto req = sp::net::webGet(server.url("/slow"), [&](sp::net::WebRequest&) { called = true; });
  engine->runFrames(2);
  req->cancel();
  // Cancelling takes effect at once: the request is done before another frame runs.
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->result(), WebResult::Cancelled);
  EXPECT_EQ(engine->system<sp::net::WebRequests>()->inFlight(), 0);
  // Gives a late callback the chance to run, so that its absence means something.
  engine->runFrames(5);
  EXPECT_FALSE(called);
}

TEST_F(WebRequestsTest, QuitCancelsWhatIsInFlight) {
  server.serve("/slow", sptest::HttpReply{200, "late", "text/plain", {}, 300});
  auto req = sp::net::webGet(server.url("/slow"));
  engine->frame();
  engine->shutdown();
  // The request is still held here, so its result can be read after the engine has shut down.
  EXPECT_EQ(req->result(), WebResult::Cancelled);
}

TEST_F(WebRequestsTest, RedirectsFollowOnlyToWebAddresses) {
  // The file really exists, so the failure below cannot come from a missing file.
  ASSERT_TRUE(sp::files::writeAtomic(dir->file("secret.txt"), std::string("secret")));
  server.serve("/final", sptest::HttpReply{200, "landed"});
  // The location is only a path and has to be resolved against the address of the server.
  server.serve("/hop", sptest::HttpReply{302, "", "text/plain", {{"Location", "/final"}}});
  server.serve("/to-file",
               sptest::HttpReply{
                   302, "", "text/plain", {{"Location", "file://" + dir->file("secret.txt")}}});

  auto hop = sp::net::webGet(server.url("/hop"));
  auto toFile = sp::net::webGet(server.url("/to-file"));
  runUntilDone(hop);
  runUntilDone(toFile);
  EXPECT_TRUE(hop->succeeded());
  EXPECT_EQ(hop->text(), "landed");
  EXPECT_EQ(toFile->result(), WebResult::ConnectionError);
  EXPECT_EQ(toFile->text().find("secret"), std::string::npos);
}

// `url` must be set before onStart runs, since the routine started there reads it straight away.
struct Waiter : sp::Component {
  SP_COMPONENT(Waiter)
 public:
  std::string url;
  std::string got;
  bool finished = false;
  void onStart() override { startRoutine(run()); }
  sp::Routine run() {
    // A local of the coroutine, so the request stays held while the routine is suspended at
    // co_await and can be read once it resumes.
    auto req = sp::net::webGet(url);
    auto done = sp::net::untilDone(req);
    co_await done;
    got = req->text();
    finished = true;
  }
};

TEST_F(WebRequestsTest, ARoutineWaitsForTheRequest) {
  server.serve("/r", sptest::HttpReply{200, "from the server"});
  Waiter* w = nullptr;
  loadTestScene([&](sp::Scene& s) {
    w = &s.createObject("w").addComponent<Waiter>();
    w->url = server.url("/r");
  });
  // Watches the component's flag instead of the request, because the routine still has to resume
  // after the request ends.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!w->finished && std::chrono::steady_clock::now() < until) engine->frame();
  EXPECT_TRUE(w->finished);
  EXPECT_EQ(w->got, "from the server");
}

// A body past "web.maxResponseBytes" ends the transfer with a logged error and keeps nothing,
// whether the server declares its length or sends it in chunks.
TEST_F(WebRequestsTest, ABodyPastTheCapEndsTheTransferWithALoggedError) {
  engine->settings().set("web.maxResponseBytes", 100000);
  struct Case {
    const char* path;
    std::size_t size;
    bool chunked;
    bool fits;
  };
  // The cap itself still fits: 100000 bytes pass and 100001 fail. A chunked reply declares no
  // length, so its bytes can only be counted as they arrive.
  const Case cases[] = {{"/fits", 100000, false, true},
                        {"/fits-chunked", 100000, true, true},
                        {"/declared", 100001, false, false},
                        {"/chunked", 300000, true, false}};
  for (const auto& c : cases) {
    sptest::HttpReply reply(200, std::string(c.size, 'z'));
    reply.chunked = c.chunked;
    server.serve(c.path, reply);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Clears earlier lines, so the error of one case cannot satisfy the check of the next.
    log->clear();
    auto req = sp::net::webGet(server.url(c.path));
    runUntilDone(req);
    ASSERT_TRUE(req->isDone());
    if (c.fits) {
      EXPECT_EQ(req->result(), WebResult::Success);
      EXPECT_EQ(req->bytes().size(), c.size);
    } else {
      EXPECT_EQ(req->result(), WebResult::ConnectionError);
      // Nothing of the part already received is handed out.
      EXPECT_TRUE(req->bytes().empty());
      EXPECT_EQ(req->error(), "response larger than 100000 bytes (web.maxResponseBytes)");
      EXPECT_TRUE(log->contains(sp::LogLevel::Error, "stopped: response larger than 100000"));
    }
  }
}

}  // namespace
