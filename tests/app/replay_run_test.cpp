// Recording and replaying with the real executable: a replay ends where its recording ended with
// the same dump, twice alike; another build's data or saves are refused naming the file; a run
// stopped by SIGTERM, a kill or a crash replays up to where it stopped; and the recordings kept
// in tests/replays still play to their ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = SP_SOURCE_DIR;

nlohmann::json readJson(const std::string& path) {
  auto text = sp::files::readText(path);
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

// What the replay compares: the dump without the window's part and the folder's name.
nlohmann::json comparable(nlohmann::json d, const std::string& persistent) {
  d.erase("render");
  std::string text = d.dump();
  for (auto at = text.find(persistent); at != std::string::npos; at = text.find(persistent))
    text.replace(at, persistent.size(), "<persistent>");
  return nlohmann::json::parse(text);
}

bool has(const std::string& output, const std::string& what) {
  return output.find(what) != std::string::npos;
}

struct Recorded {
  sptest::TempDir dir;
  sptest::GameRun run;
  std::string file() const { return dir.file("run.sprec"); }
  explicit Recorded(std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--persistent-dir", dir.file("p"), "--record", file(),
                             "--dump-state", dir.file("recorded.json")});
    run = sptest::runGame(args);
  }
};

sptest::GameRun replay(const std::string& file, const std::string& dump,
                       std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--replay", file, "--dump-state", dump};
  args.insert(args.end(), more.begin(), more.end());
  return sptest::runGame(args);
}

TEST(ReplayRun, AScriptedRunReplaysToTheSameDumpTwice) {
  Recorded rec({"--script", kSource + "/scenarios/garage-buy-cheapest-car.json"});
  ASSERT_EQ(rec.run.status, 0) << rec.run.output;
  sptest::TempDir a, b;
  auto first = replay(rec.file(), a.file("d.json"), {"--persistent-dir", a.file("p")});
  auto second = replay(rec.file(), b.file("d.json"));
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_TRUE(has(first.output, "replay: the dump at quit equals the recording's")) << first.output;
  EXPECT_TRUE(has(first.output, "frames, every one as recorded")) << first.output;

  auto recorded = comparable(readJson(rec.dir.file("recorded.json")), rec.dir.file("p"));
  auto one = comparable(readJson(a.file("d.json")), a.file("p"));
  EXPECT_EQ(recorded["gameState"]["money"], "500");  // the purchase happened in both
  EXPECT_EQ(one, recorded);
  // The second replay made its own folder; its dump names it.
  auto two = readJson(b.file("d.json"));
  std::string folder = two["crossPromotion"]["downloadDirectoryPath"];
  folder = folder.substr(0, folder.find("/CP Plugin"));
  EXPECT_EQ(comparable(two, folder), one);
  EXPECT_FALSE(fs::exists(folder)) << "the replay's own folder is removed";
}

// The soak's report holds what the machine measured (its frames' wall time, the memory samples):
// left out of the comparison, its replay matches frame for frame and ends with the same verdict,
// given when its budget ends as in the recorded run.
TEST(ReplayRun, ASoakReplaysToTheSameVerdict) {
  Recorded rec({"--seed", "1", "--autoplay", "--autoplay-goal", "soak", "--seconds", "12"});
  ASSERT_EQ(rec.run.status, 0) << rec.run.output;
  sptest::TempDir out;
  auto r = replay(rec.file(), out.file("d.json"));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r.output, "replay: the dump at quit equals the recording's")) << r.output;
  EXPECT_TRUE(has(r.output, "frames, every one as recorded")) << r.output;
  auto recorded = readJson(rec.dir.file("recorded.json"));
  auto replayed = readJson(out.file("d.json"));
  EXPECT_EQ(recorded["autoplay"]["result"], "passed");
  EXPECT_EQ(replayed["autoplay"]["result"], "passed");
  EXPECT_EQ(replayed["autoplay"]["soak"]["memory"].size(),
            recorded["autoplay"]["soak"]["memory"].size());
}

TEST(ReplayRun, AChangedDataFileIsRefusedNamingTheFile) {
  sptest::TempDir data;
  fs::copy(sptest::sourceDataDir(), data.file("data"), fs::copy_options::recursive);
  Recorded rec({"--data-dir", data.file("data"), "--script",
                kSource + "/scenarios/garage-buy-cheapest-car.json"});
  ASSERT_EQ(rec.run.status, 0) << rec.run.output;

  // The shipped car's price as another build would have it.
  auto staticData = sp::files::readText(data.file("data/StaticData.plist"));
  ASSERT_TRUE(staticData);
  auto at = staticData->find("1500");
  ASSERT_NE(at, std::string::npos);
  staticData->replace(at, 4, "1400");
  ASSERT_TRUE(sp::files::writeAtomic(data.file("data/StaticData.plist"), *staticData));

  sptest::TempDir out;
  auto refused = replay(rec.file(), out.file("d.json"), {"--data-dir", data.file("data")});
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_TRUE(has(refused.output, "differ from the recording's: StaticData.plist (changed)"))
      << refused.output;
  EXPECT_FALSE(fs::exists(out.file("d.json"))) << "refused before the first frame";

  // Told to go on, it says where the state first differs: the money left after the purchase.
  auto anyway =
      replay(rec.file(), out.file("d.json"), {"--data-dir", data.file("data"), "--replay-anyway"});
  EXPECT_EQ(anyway.status, 5) << anyway.output;
  EXPECT_TRUE(has(anyway.output, "going on anyway")) << anyway.output;
  EXPECT_TRUE(has(anyway.output, "the state differs from the recording's at frame"))
      << anyway.output;
  EXPECT_EQ(readJson(out.file("d.json"))["gameState"]["money"], "600");
}

// Two builds of one version: the recording names the linker's build id of the executable that
// made it, and a replay by another build says so and stops unless told to go on.
TEST(ReplayRun, AnotherBuildOfTheSameVersionIsRefused) {
  Recorded rec({"--frames", "30"});
  ASSERT_EQ(rec.run.status, 0) << rec.run.output;
  auto bytes = sp::files::readText(rec.file());
  ASSERT_TRUE(bytes);
  // The header's "build": a CBOR text of 40 hex digits after its key.
  const std::string key = std::string(
                              "\x65"
                              "build") +
                          "\x78\x28";
  auto at = bytes->find(key);
  ASSERT_NE(at, std::string::npos) << "no build id in the header";
  char& first = (*bytes)[at + key.size()];
  first = first == '0' ? '1' : '0';
  ASSERT_TRUE(sp::files::writeAtomic(rec.dir.file("other.sprec"), *bytes));

  auto same = sptest::runGame({"--replay", rec.file()});
  EXPECT_EQ(same.status, 0) << same.output;
  auto refused = sptest::runGame({"--replay", rec.dir.file("other.sprec")});
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_TRUE(has(refused.output, "was recorded by another build of steel-patrol"))
      << refused.output;
  auto anyway = sptest::runGame({"--replay", rec.dir.file("other.sprec"), "--replay-anyway"});
  EXPECT_EQ(anyway.status, 0) << anyway.output;
  EXPECT_TRUE(has(anyway.output, "going on anyway")) << anyway.output;
}

TEST(ReplayRun, SavesRecordedByDigestMustBeTheSameFiles) {
  sptest::TempDir saves;
  fs::copy(kSource + "/scenarios/saves/coins-3000-gems-300", saves.file("p"),
           fs::copy_options::recursive);
  fs::copy(saves.file("p"), saves.file("same"), fs::copy_options::recursive);
  fs::copy(saves.file("p"), saves.file("other"), fs::copy_options::recursive);
  sptest::TempDir rec;
  auto run = sptest::runGame({"--headless", "--persistent-dir", saves.file("p"), "--record",
                              rec.file("r.sprec"), "--frames", "120"});
  ASSERT_EQ(run.status, 0) << run.output;
  std::string changed;
  for (const auto& e : fs::directory_iterator(saves.file("other")))
    if (e.is_regular_file()) {
      changed = e.path().filename().string();
      std::string text = sp::files::readText(e.path().string()).value_or("");
      ASSERT_TRUE(sp::files::writeAtomic(e.path().string(), text + " "));
      break;
    }
  ASSERT_FALSE(changed.empty());

  auto refused =
      sptest::runGame({"--replay", rec.file("r.sprec"), "--persistent-dir", saves.file("other")});
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_TRUE(has(refused.output, changed + " (changed)")) << refused.output;
  auto fine =
      sptest::runGame({"--replay", rec.file("r.sprec"), "--persistent-dir", saves.file("same")});
  EXPECT_EQ(fine.status, 0) << fine.output;
  // With --record-saves the recording brings them itself, and only into an empty folder.
  auto withSaves =
      sptest::runGame({"--headless", "--persistent-dir", saves.file("same"), "--record",
                       rec.file("s.sprec"), "--record-saves", "--frames", "60"});
  ASSERT_EQ(withSaves.status, 0) << withSaves.output;
  EXPECT_EQ(sptest::runGame({"--replay", rec.file("s.sprec")}).status, 0);
  auto notEmpty =
      sptest::runGame({"--replay", rec.file("s.sprec"), "--persistent-dir", saves.file("other")});
  EXPECT_EQ(notEmpty.status, 1);
  EXPECT_TRUE(has(notEmpty.output, "is not empty")) << notEmpty.output;
}

// A run stopped from outside replays up to where it stopped.
TEST(ReplayRun, StoppedRunsReplayUpToWhereTheyStopped) {
  struct Case {
    int sig;
    int replayStatus;
    const char* says;
  } cases[] = {
      {SIGTERM, 143, "every one as recorded"},
      {SIGKILL, 0, "has no end record"},
      {SIGSEGV, 0, "crashed (signal 11)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sig);
    sptest::TempDir dir;
    int pid = sptest::startGame({"--headless", "--persistent-dir", dir.file("p"), "--record",
                                 dir.file("r.sprec"), "--seconds", "3600"},
                                dir.file("out.txt"));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(sptest::waitForFile(dir.file("r.sprec")));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(pid, c.sig);
    sptest::waitForGame(pid);
    auto r = sptest::runGame({"--replay", dir.file("r.sprec")});
    EXPECT_EQ(r.status, c.replayStatus) << r.output;
    EXPECT_TRUE(has(r.output, c.says)) << r.output;
    EXPECT_FALSE(has(r.output, "state differs")) << r.output;
  }
}

TEST(ReplayRun, OptionsThatWouldMakeAnotherRunAreRefused) {
  sptest::TempDir dir;
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"--replay", dir.file("r.sprec"), "--set", "ui.clicks=x@1"},
           {"--replay", dir.file("r.sprec"), "--seed", "2"},
           {"--replay", dir.file("r.sprec"), "--autoplay"},
           {"--watch"},
           {"--record-saves"},
       }) {
    auto r = sptest::runGame(args);
    EXPECT_EQ(r.status, 1) << args[0] << " " << r.output;
  }
  auto missing = sptest::runGame({"--replay", dir.file("none.sprec")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(has(missing.output, "cannot read")) << missing.output;
}

// The kept recordings: each still plays to its end with its expected values. Recorded with this
// build's data they must replay frame for frame; after a change to the data they still must
// reach the same end (docs/automation.md says how to record them again).
TEST(ReplayRun, KeptRecordingsPlayToTheirEnds) {
  struct Case {
    const char* file;
    std::vector<std::pair<const char*, nlohmann::json>> expect;
    int status = 0;  // the recorded run's own: the window's ended with SIGTERM
  } cases[] = {
      {"garage-purchase.sprec",
       {{"/gameState/money", "500"},
        {"/gameState/equippedCar", "vehicle_1"},
        {"/menu/selectedCarKey", "1"}}},
      {"fail-and-retry.sprec",
       {{"/activeScene", "Gameplay"},
        {"/level/screen", "gamePlay"},
        {"/level/currentHealth", 1000},
        {"/missions/timeScript/timeUp", false}}},
      {"level-1-in-the-window.sprec",
       {{"/activeScene", "Gameplay"},
        {"/level/screen", "levelComplete"},
        {"/level/won", true},
        {"/level/collectedScore", 600}},
       143},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    sptest::TempDir dir;
    std::string file = kSource + "/tests/replays/" + c.file;
    ASSERT_TRUE(fs::exists(file));
    auto r = replay(file, dir.file("d.json"), {"--replay-anyway"});
    bool sameStart = !has(r.output, "going on anyway");
    EXPECT_EQ(r.status, sameStart ? c.status : r.status) << r.output;
    EXPECT_TRUE(r.status == c.status || r.status == 5) << r.output;
    auto d = readJson(dir.file("d.json"));
    for (const auto& [at, want] : c.expect)
      EXPECT_EQ(d.value(nlohmann::json::json_pointer(at), nlohmann::json()), want) << at;
  }
}

}  // namespace
