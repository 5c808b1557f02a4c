// The recording's bytes: every kind of input survives the round trip, a file cut anywhere in
// its last record still reads up to the record before, keys are matched by name, and the
// starting-file checks name what differs and never write outside the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/replay/digests.h"
#include "app/replay/recording.h"
#include "app/replay/start_files.h"
#include "platform/io/files.h"
#include "test_support.h"

namespace {

using app::replay::End;
using app::replay::Frame;
using app::replay::Input;
using app::replay::Recording;
using sp::render::Key;
using sp::render::WindowEvent;
using T = WindowEvent::Type;

Input window(WindowEvent e) {
  Input in;
  in.event = e;
  return in;
}

std::vector<Frame> sampleFrames() {
  WindowEvent key{.type = T::KeyDown, .key = Key::T};
  WindowEvent held{.type = T::KeyDown, .key = Key::Space, .repeat = true};
  WindowEvent move{.type = T::MouseMove, .x = 640, .y = 360, .dx = -3, .dy = 7};
  WindowEvent down{.type = T::MouseDown, .button = sp::render::MouseButton::Right, .x = 5, .y = 9};
  WindowEvent wheel{.type = T::Wheel, .wheel = -1.5f};
  WindowEvent pad{.type = T::PadButtonUp, .padButton = sp::render::PadButton::DpadLeft};
  WindowEvent axis{
      .type = T::PadAxisMoved, .padAxis = sp::render::PadAxis::RightY, .value = -0.25f};
  WindowEvent size{.type = T::Resized, .width = 1920, .height = 1080};
  WindowEvent focus{.type = T::FocusLost};
  Input quit;
  quit.kind = Input::Kind::SignalQuit;
  quit.status = 143;
  Input opened;
  opened.kind = Input::Kind::Opened;
  opened.opened = true;
  Input services, navigation;
  services.kind = navigation.kind = Input::Kind::Drained;
  services.status = 2;
  navigation.source = sp::WorkSource::Navigation;
  navigation.status = 1;
  return {
      {1.f / 60.f, 0xdeadbeef, {}},
      {1.f / 60.f, 7, {window(key), window(held), window(move), window(down)}},
      {0.0213f, 8, {window(wheel), window(pad), window(axis), window(size), window(focus)}},
      {0.0213f, 9, {quit, opened, services, navigation}},
  };
}

std::string encode(const std::vector<Frame>& frames, const End* end,
                   nlohmann::json header = {{"format", app::replay::kFormatVersion},
                                            {"keys", app::replay::keyNames()}}) {
  std::string bytes = app::replay::encodeHeader(header);
  float dt = 0.f;
  for (const Frame& f : frames) {
    bytes += app::replay::encodeFrame(f, dt);
    dt = f.dt;
  }
  if (end) bytes += app::replay::encodeEnd(*end);
  return bytes;
}

bool decode(const std::string& bytes, Recording& out, std::string& error) {
  return app::replay::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), out, error);
}

void expectSame(const WindowEvent& a, const WindowEvent& b) {
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.key, b.key);
  EXPECT_EQ(a.repeat, b.repeat);
  EXPECT_EQ(a.button, b.button);
  EXPECT_EQ(a.padButton, b.padButton);
  EXPECT_EQ(a.padAxis, b.padAxis);
  EXPECT_EQ(a.value, b.value);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.dx, b.dx);
  EXPECT_EQ(a.dy, b.dy);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.wheel, b.wheel);
}

TEST(RecordingFormat, EveryInputKindAndTheEndSurviveTheRoundTrip) {
  auto frames = sampleFrames();
  End end{End::How::Quit, 3, 4, 0x0123456789abcdefull};
  Recording r;
  std::string error;
  ASSERT_TRUE(decode(encode(frames, &end), r, error)) << error;
  EXPECT_FALSE(r.torn);
  ASSERT_EQ(r.frames.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.frames[i].dt, frames[i].dt);
    EXPECT_EQ(r.frames[i].state, frames[i].state);
    ASSERT_EQ(r.frames[i].inputs.size(), frames[i].inputs.size());
    for (std::size_t j = 0; j < frames[i].inputs.size(); ++j) {
      const Input &a = r.frames[i].inputs[j], &b = frames[i].inputs[j];
      EXPECT_EQ(a.kind, b.kind);
      EXPECT_EQ(a.status, b.status);
      EXPECT_EQ(a.opened, b.opened);
      EXPECT_EQ(a.source, b.source);
      if (a.kind == Input::Kind::Window) expectSame(a.event, b.event);
    }
  }
  ASSERT_TRUE(r.end);
  EXPECT_EQ(r.end->status, 3);
  EXPECT_EQ(r.end->frames, 4);
  EXPECT_EQ(r.end->dump, end.dump);
}

TEST(RecordingFormat, AFileCutInsideItsLastRecordReadsUpToTheRecordBefore) {
  auto frames = sampleFrames();
  std::string whole = encode(frames, nullptr);
  std::string withoutLast = encode({frames.begin(), frames.end() - 1}, nullptr);
  for (std::size_t cut = withoutLast.size() + 1; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    Recording r;
    std::string error;
    ASSERT_TRUE(decode(whole.substr(0, cut), r, error)) << error;
    EXPECT_TRUE(r.torn);
    EXPECT_EQ(r.frames.size(), frames.size() - 1);
    EXPECT_FALSE(r.end);
  }
}

TEST(RecordingFormat, RefusesWhatIsNoRecordingOfThisFormat) {
  std::string good = encode(sampleFrames(), nullptr);
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"another file", "PNG\r\n", "not a steel-patrol recording"},
      {"a header cut short", good.substr(0, std::strlen(app::replay::kMagic) + 3),
       "the header is cut short"},
      {"a later format", encode({}, nullptr, {{"format", app::replay::kFormatVersion + 1}}),
       "this build reads format"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Recording r;
    std::string error;
    EXPECT_FALSE(decode(c.bytes, r, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(RecordingFormat, KeysAreReadByTheirRecordedNames) {
  // A build whose key table had Space where this one has A.
  nlohmann::json keys = app::replay::keyNames();
  std::swap(keys[static_cast<int>(Key::A)], keys[static_cast<int>(Key::Space)]);
  WindowEvent e{.type = T::KeyDown, .key = Key::A};
  Recording r;
  std::string error;
  ASSERT_TRUE(decode(encode({{0.1f, 0, {window(e)}}}, nullptr,
                            {{"format", app::replay::kFormatVersion}, {"keys", keys}}),
                     r, error))
      << error;
  EXPECT_EQ(r.frames.at(0).inputs.at(0).event.key, Key::Space);
}

// The kept window recording is a level played on the keyboard: the X server's key presses of
// the transform, the gas, the guns and the turn reached the window as it ran.
TEST(KeptRecordings, TheWindowOneIsPlayedOnTheKeyboard) {
  Recording r;
  std::string error;
  ASSERT_TRUE(app::replay::readRecording(
      std::string(SP_SOURCE_DIR) + "/tests/replays/level-1-in-the-window.sprec", r, error))
      << error;
  EXPECT_TRUE(r.header.contains("window"));
  std::set<Key> pressed;
  for (const Frame& f : r.frames)
    for (const Input& in : f.inputs)
      if (in.kind == Input::Kind::Window && in.event.type == T::KeyDown)
        pressed.insert(in.event.key);
  for (Key k : {Key::T, Key::W, Key::Space, Key::D}) EXPECT_TRUE(pressed.count(k)) << int(k);
}

// A replay compares the dump without what the machine measured: two runs of one recording differ
// only there, and anything else still tells them apart.
TEST(ComparableDump, LeavesOutOnlyWhatTheMachineMeasured) {
  const nlohmann::json base = nlohmann::json::parse(R"({
    "render": {"frame": 10},
    "gameState": {"money": "500", "path": "/p/x/GameState.plist"},
    "autoplay": {"phase": "fight", "soak": {"longestFrame": 0.02, "levelsPlayed": 2,
                 "memory": [{"seconds": 0, "residentBytes": 100},
                            {"seconds": 60, "residentBytes": 120}]},
                 "career": [{"level": 1, "wallSeconds": 3.5, "gameSeconds": 80}]}})");
  const std::uint64_t d = app::replay::dumpDigest(base, "/p/x");
  struct Case {
    const char* path;
    nlohmann::json value;
    bool same;
  } cases[] = {
      {"/render/frame", 11, true},
      {"/autoplay/soak/longestFrame", 0.5, true},
      {"/autoplay/soak/memory/1/residentBytes", 999, true},
      {"/autoplay/career/0/wallSeconds", 9.0, true},
      {"/autoplay/soak/memory/1/seconds", 61, false},
      {"/autoplay/soak/levelsPlayed", 3, false},
      {"/autoplay/career/0/gameSeconds", 81, false},
      {"/gameState/money", "400", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    nlohmann::json other = base;
    other[nlohmann::json::json_pointer(c.path)] = c.value;
    EXPECT_EQ(app::replay::dumpDigest(other, "/p/x") == d, c.same);
  }
  // Another persistent folder of the same run compares equal; the sections keep their names.
  nlohmann::json moved = base;
  moved["gameState"]["path"] = "/q/y/GameState.plist";
  EXPECT_EQ(app::replay::dumpDigest(moved, "/q/y/"), d);
  auto sections = app::replay::sectionDigests(base, "/p/x");
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].first, "autoplay");
  EXPECT_EQ(sections[1].first, "gameState");
}

TEST(StartFiles, NameEveryFileThatDiffers) {
  sptest::TempDir dir;
  auto write = [&](const std::string& rel, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir.file(rel)).parent_path());
    ASSERT_TRUE(sp::files::writeAtomic(dir.file(rel), text));
  };
  write("prefs.json", "{}");
  write("levels/a.json", "1");
  write("gone.plist", "x");
  // Not starting files: F9's recordings, the folder lock, a write in progress.
  write("recordings/r.sprec", "r");
  write("steel-patrol.lock", "");
  write("prefs.json.tmp.123", "t");
  nlohmann::json recorded = app::replay::snapshotSaves(dir.path(), true);
  EXPECT_EQ(recorded.size(), 3u) << recorded.dump();
  EXPECT_TRUE(app::replay::differences(recorded, app::replay::folderDigests(dir.path())).empty());

  write("levels/a.json", "2");
  write("new.txt", "n");
  std::filesystem::remove(dir.file("gone.plist"));
  auto diff = app::replay::differences(recorded, app::replay::folderDigests(dir.path()));
  std::vector<std::string> want = {"gone.plist (missing)", "levels/a.json (changed)",
                                   "new.txt (not in the recording)"};
  EXPECT_EQ(diff, want);
}

TEST(StartFiles, RestoresTheRecordedSavesOnlyInsideTheFolder) {
  sptest::TempDir dir;
  auto bin = [](const std::string& s) {
    return nlohmann::json{{"digest", "0"}, {"bytes", nlohmann::json::binary({s.begin(), s.end()})}};
  };
  std::string error;
  ASSERT_TRUE(app::replay::restoreSaves(
      {{"prefs.json", bin("{}")}, {"sub/x.file", bin("xy")}, {"big.zip", {{"digest", "1"}}}},
      dir.file("p"), error))
      << error;
  EXPECT_EQ(sp::files::readText(dir.file("p/sub/x.file")).value_or(""), "xy");
  EXPECT_FALSE(sp::files::exists(dir.file("p/big.zip")));  // held by digest only

  for (const char* name : {"../outside.txt", "/tmp/abs.txt", "a/../../b"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(app::replay::restoreSaves({{name, bin("bad")}}, dir.file("q"), error));
    EXPECT_NE(error.find("outside the persistent folder"), std::string::npos) << error;
  }
  EXPECT_FALSE(sp::files::exists(dir.file("outside.txt")));
}

}  // namespace
