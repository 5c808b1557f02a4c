#include "app/replay/replay_setup.h"

#include <link.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/replay/start_files.h"
#include "platform/core/calendar.h"
#include "platform/core/engine.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

#ifndef SP_VERSION
#define SP_VERSION "0.0.0"
#endif
#ifndef SP_COMMIT
#define SP_COMMIT ""
#endif

namespace app::replay {

namespace {

void say(const std::string& line) {
  std::fprintf(stderr, "steel-patrol: replay: %s\n", line.c_str());
}

std::string joined(const std::vector<std::string>& items) {
  std::string s;
  for (const auto& i : items) s += (s.empty() ? "" : ", ") + i;
  return s;
}

// Options that would make the replay another run than the recorded one.
std::string runOption(const Options& o) {
  if (!o.sets.empty()) return "--set";
  if (!o.script.empty()) return "--script";
  if (o.autoplay) return "--autoplay";
  if (o.frames || o.seconds) return o.frames ? "--frames" : "--seconds";
  if (!o.untilScene.empty()) return "--until-scene";
  if (!o.scene.empty()) return "--scene";
  if (o.frameDtGiven) return "--frame-dt";
  if (o.seedGiven) return "--seed";
  if (!o.record.empty()) return "--record";
  return "";
}

// The linker's build id of this executable (a digest of its contents), in hex; "" without one.
// Two builds of one version tell apart by it: a replay by another build may differ anywhere.
std::string executableBuildId() {
  std::string id;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) -> int {
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_NOTE) continue;
          const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
          const char* end = p + ph.p_memsz;
          while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) n;
            std::memcpy(&n, p, sizeof n);
            const char* name = p + sizeof n;
            const char* desc = name + ((n.n_namesz + 3) & ~3u);
            if (desc + n.n_descsz > end) break;
            if (n.n_type == NT_GNU_BUILD_ID && n.n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0) {
              static const char kHex[] = "0123456789abcdef";
              auto& s = *static_cast<std::string*>(out);
              for (std::uint32_t k = 0; k < n.n_descsz; ++k) {
                unsigned char c = static_cast<unsigned char>(desc[k]);
                s += kHex[c >> 4];
                s += kHex[c & 15];
              }
              return 1;
            }
            p = desc + ((n.n_descsz + 3) & ~3u);
          }
        }
        return 1;  // only the executable itself, which comes first
      },
      &id);
  return id;
}

}  // namespace

nlohmann::json recordingHeader(const Options& o, const std::string& dataDir,
                               const std::string& scriptText, bool headless, int width,
                               int height) {
  nlohmann::json h = {{"format", kFormatVersion}, {"version", SP_VERSION},
                      {"commit", SP_COMMIT},      {"seed", o.seed},
                      {"frameDt", o.frameDt},     {"frameDtGiven", o.frameDtGiven},
                      {"headless", headless},     {"scene", o.scene},
                      {"sets", o.sets},           {"data", folderDigests(dataDir)},
                      {"keys", keyNames()},       {"build", executableBuildId()}};
  if (!headless) h["window"] = {width, height};
  if (!scriptText.empty()) h["script"] = scriptText;
  if (o.autoplay) h["autoplay"] = o.autoplayGoal;
  if (o.autoplay && o.seconds) h["autoplaySeconds"] = *o.seconds;
  return h;
}

void pinForReplay(sp::Engine& engine, nlohmann::json& header) {
  std::vector<std::string> sets;
  // A window run builds the city's navigation mesh in the background; its replay, headless
  // too, builds it the same way and takes the mesh at the frame the recording noted.
  if (!header.value("headless", true) && !engine.settings().has("nav.buildInBackground"))
    sets.push_back("nav.buildInBackground=true");
  if (engine.settings().getString("clock.today").empty())
    sets.push_back("clock.today=" + sp::formatUtcDateTime(sp::nowUtcSeconds()));
  for (const std::string& set : sets) {
    engine.settings().applyOverride(set);
    header["sets"].push_back(set);
  }
}

int prepareReplay(Options& o, const std::string& executablePath, ReplayStart& out) {
  if (std::string opt = runOption(o); !opt.empty()) {
    say(opt + " cannot be given: a replay takes its run from the recording");
    return 1;
  }
  std::string error;
  if (!readRecording(o.replay, out.recording, error)) {
    say(error);
    return 1;
  }
  const nlohmann::json& h = out.recording.header;
  // What the replay refuses to go on with unless told to: another build, data or saves.
  std::vector<std::string> refusals;
  std::string version = h.value("version", "");
  const std::string build = h.value("build", "");
  if (version != SP_VERSION)
    refusals.push_back(o.replay + " was recorded by steel-patrol " + version + ", this is " +
                       SP_VERSION);
  else if (!build.empty() && build != executableBuildId())
    refusals.push_back(o.replay + " was recorded by another build of steel-patrol " + version +
                       " (build " + build + ", this is " + executableBuildId() + ")");
  std::string dataDir = o.dataDir.empty() ? sp::Paths::defaultDataDir(executablePath) : o.dataDir;
  if (auto diff = differences(h.value("data", nlohmann::json::object()), folderDigests(dataDir));
      !diff.empty())
    refusals.push_back("the data in " + dataDir + " differ from the recording's: " + joined(diff));

  o.seed = h.value("seed", 1ull);
  o.frameDt = h.value("frameDt", 1.f / 60.f);
  o.frameDtGiven = h.value("frameDtGiven", false);
  o.scene = h.value("scene", "");
  o.sets = h.value("sets", std::vector<std::string>{});
  out.headlessRun = h.value("headless", true);
  if (h.contains("window") && h["window"].is_array() && h["window"].size() == 2) {
    o.windowWidth = h["window"][0].get<int>();
    o.windowHeight = h["window"][1].get<int>();
  }
  if (h.contains("autoplay")) {
    o.autoplay = true;
    o.autoplayGoal = h.value("autoplay", "win-level-1");
    if (h.contains("autoplaySeconds")) o.seconds = h["autoplaySeconds"].get<double>();
  }
  if (h.contains("script")) {
    if (!automation::parseScript(h.value("script", ""), ".", out.script, error)) {
      say(o.replay + ": its script does not parse: " + error);
      return 1;
    }
    out.script.persistent.clear();  // the saves come from the recording
    out.hasScript = true;
  }

  // The persistent folder: a new one unless given; never a folder with files in it when the
  // recording brings its own saves.
  const nlohmann::json saves = h.value("saves", nlohmann::json::object());
  bool bringsSaves = false;
  for (const auto& entry : saves) bringsSaves |= entry.is_object() && entry.contains("bytes");
  namespace fs = std::filesystem;
  std::error_code ec;
  if (o.persistentDir.empty()) {
    fs::path tmpl = fs::temp_directory_path(ec) / "steel-patrol-replay-XXXXXX";
    std::string t = tmpl.string();
    if (!mkdtemp(t.data())) {
      say("cannot make a persistent folder under " + tmpl.parent_path().string());
      return 1;
    }
    o.persistentDir = out.madePersistentDir = t;
  } else if (bringsSaves && fs::exists(o.persistentDir, ec) && !fs::is_empty(o.persistentDir, ec)) {
    say("--persistent-dir " + o.persistentDir +
        " is not empty; the recording brings its own saves and writes them only into an empty "
        "folder");
    return 1;
  }
  if (bringsSaves && !restoreSaves(saves, o.persistentDir, error)) {
    say(error);
    cleanUpReplay(out);
    return 1;
  }
  if (auto diff = differences(saves, snapshotSaves(o.persistentDir, false)); !diff.empty())
    refusals.push_back("the saves in " + o.persistentDir +
                       " differ from the recording's: " + joined(diff));

  for (const auto& r : refusals) say(r);
  if (!refusals.empty() && !o.replayAnyway) {
    say("refused (--replay-anyway goes on and reports where the state first differs)");
    cleanUpReplay(out);
    return 1;
  }
  if (!refusals.empty()) say("going on anyway");
  return 0;
}

void cleanUpReplay(ReplayStart& start) {
  if (start.madePersistentDir.empty()) return;
  sp::files::removeDirectory(start.madePersistentDir);
  start.madePersistentDir.clear();
}

}  // namespace app::replay
