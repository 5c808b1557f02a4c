#include "app/automation/soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/automation/actions.h"
#include "app/automation/autoplay.h"

namespace app::automation {

namespace {
constexpr const char* kLevelButtons =
    "MenuCanvas/LevelScreen/LevelList/LevelsContainer/LevelButton";
constexpr const char* kMain = "MainMenuPanel/GarageMenuCanvas/MainPanel/";
constexpr const char* kLevelScreen = "GameplayCanvas/";
constexpr double kSamplePeriod = 60.0;  // real seconds between memory samples
constexpr int kLevelsBetweenRounds = 5;
constexpr int kFailsBeforeHome = 3;
}  // namespace

// statm counts in pages, hence the multiplication by the page size; its second field is the
// resident set. Returns -1 when it cannot be read, and judge drops such samples.
long residentBytes() {
  std::ifstream in("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(in >> size >> resident)) return -1;
  return resident * sysconf(_SC_PAGESIZE);
}

// Buttons are numbered from 1 in list order, and the last clickable one wins: with entries 0 to 2
// clickable the path ends in "LevelButton3". Returns an empty string when none is clickable.
std::string highestLevelButton(const nlohmann::json& dump) {
  const nlohmann::json buttons = dump.value("menu", nlohmann::json::object())
                                     .value("levelScreen", nlohmann::json::object())
                                     .value("buttons", nlohmann::json::array());
  int highest = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].is_object() && buttons[i].value("clickable", false))
      highest = static_cast<int>(i) + 1;
  return highest ? kLevelButtons + std::to_string(highest) : std::string();
}

SoakLimits SoakLimits::forRun(double seconds) {
  SoakLimits l;
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers slow every frame several times over; frame times are the release build's
  // check.
  l.frameLimit = std::numeric_limits<double>::infinity();
#endif
  // A 300 s run gets these limits, while one of 600 s or more, or with no positive length, keeps
  // the defaults for warm-up and memory. An infinite frameLimit switches the frame check off, as
  // no frame exceeds it.
  if (seconds > 0 && seconds < 600) {
    l.warmUp = 60.0;
    l.memoryFactor = 1.10;
    // The short runs are CI's and the suite's, on machines shared with other jobs, where a
    // frame's wall time measures the machine; the longest frame is still reported.
    l.frameLimit = std::numeric_limits<double>::infinity();
  }
  return l;
}

void SoakReport::judge(const SoakLimits& limits) {
  failures.clear();
  // Memory: after the warm-up, the largest sample at most the factor over the last one, and the
  // last at most the factor over the first (a steady climb has its largest at the end).
  double from = limits.warmUp;
  for (double t : contentLoads) from = std::max(from, t);
  std::vector<std::pair<double, long>> warm;
  for (const auto& m : memory)
    if (m.first >= from && m.second > 0) warm.push_back(m);
  if (warm.size() >= 2) {
    long largest = 0;
    for (const auto& m : warm) largest = std::max(largest, m.second);
    const double end = static_cast<double>(warm.back().second);
    if (largest > limits.memoryFactor * end)
      failures.push_back("memory: largest " + std::to_string(largest) + " B over " +
                         std::to_string(limits.memoryFactor) + " x the end's " +
                         std::to_string(warm.back().second) + " B");
    if (end > limits.memoryFactor * static_cast<double>(warm.front().second))
      failures.push_back("memory grew from " + std::to_string(warm.front().second) + " B to " +
                         std::to_string(warm.back().second) + " B");
  }
  // Live counts: no menu visit above the second one (the first is the fresh launch's).
  for (std::size_t v = 2; v < menuVisits.size(); ++v)
    for (const auto& [key, n] : menuVisits[v].items()) {
      const nlohmann::json base = menuVisits[1].value(key, nlohmann::json());
      if (n.is_number() && base.is_number() && n.get<double>() > base.get<double>())
        failures.push_back("menu visit " + std::to_string(v + 1) + ": " + key + " " +
                           std::to_string(n.get<long>()) + " over the second visit's " +
                           std::to_string(base.get<long>()));
    }
  if (longestFrame > limits.frameLimit)
    failures.push_back("a frame took " + std::to_string(longestFrame) + " s of real time");
}

nlohmann::json SoakReport::json() const {
  nlohmann::json mem = nlohmann::json::array();
  for (const auto& [t, b] : memory) mem.push_back({{"seconds", t}, {"residentBytes", b}});
  return {{"levelsPlayed", levelsPlayed}, {"levelsWon", levelsWon},
          {"levelsFailed", levelsFailed}, {"sceneLoads", sceneLoads},
          {"errorsLogged", errorsLogged}, {"memory", mem},
          {"contentLoads", contentLoads}, {"menuVisits", menuVisits},
          {"longestFrame", longestFrame}, {"failures", failures},
          {"passed", failures.empty()}};
}

// Needs judge to have run, for the same reason as json(). The text has no newline at its end.
std::string SoakReport::table() const {
  std::string t = "soak: levels played " + std::to_string(levelsPlayed) + ", won " +
                  std::to_string(levelsWon) + ", failed " + std::to_string(levelsFailed) +
                  "; scene loads " + std::to_string(sceneLoads) + "; errors logged " +
                  std::to_string(errorsLogged) + "\n";
  char line[160];
  t += "soak:   seconds   resident MiB\n";
  for (const auto& [s, b] : memory) {
    // 1048576 bytes are one MiB, so 157286400 prints as 150.0.
    std::snprintf(line, sizeof line, "soak: %9.0f %14.1f\n", s, b / 1048576.0);
    t += line;
  }
  t += "soak: visit objects components calls routines tweens bodies agents sounds\n";
  // Visits are numbered from 1 to match judge's messages. A count missing from a visit prints as
  // 0.
  for (std::size_t v = 0; v < menuVisits.size(); ++v) {
    const auto& c = menuVisits[v];
    std::snprintf(line, sizeof line, "soak: %5zu %7d %10d %5d %8d %6d %6d %6d %6d\n", v + 1,
                  c.value("objects", 0), c.value("components", 0), c.value("delayedCalls", 0),
                  c.value("routines", 0), c.value("tweens", 0), c.value("physicsBodies", 0),
                  c.value("navigationAgents", 0), c.value("soundSources", 0));
    t += line;
  }
  t += failures.empty() ? "soak: passed" : "soak: FAILED";
  for (const auto& f : failures) t += "\nsoak:   " + f;
  return t;
}

// Expects a call per frame. Frame length comes from the steady clock and not from `now`, which
// serves just to time the memory samples.
void Autoplay::soakFrame(double now) {
  using namespace std::chrono;
  const std::int64_t clock =
      duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
  // Zero marks the first call, which has no earlier frame to measure from.
  if (lastFrameClock_)
    report_.longestFrame = std::max(report_.longestFrame, (clock - lastFrameClock_) / 1e9);
  lastFrameClock_ = clock;
  if (now >= nextSample_) {
    report_.memory.emplace_back(now, residentBytes());
    // Counted from this sample, not from the planned time: one taken at 61 s puts the next at 121
    // s, so a long stall does not cause a burst of samples.
    nextSample_ = now + kSamplePeriod;
  }
}

void Autoplay::noteContentLoad(const nlohmann::json& d) {
  const int polygons = d.value("navigation", nlohmann::json::object()).value("polygons", 0);
  if (polygons > 0 && citiesSeen_.insert(polygons).second)
    report_.contentLoads.push_back(automation_.now());
}

// Returns an empty string for a pass, else the failures joined with "; ". judged_ makes the first
// call settle the outcome, so a later call neither adds a sample nor judges again.
std::string Autoplay::soakVerdict() {
  if (!judged_) {
    judged_ = true;
    // Must come before judge, which takes the last usable sample as the end of the run.
    report_.memory.emplace_back(automation_.now(), residentBytes());
    report_.judge(limits_);
    result_ = report_.failures.empty() ? "passed" : "failed";
  }
  if (report_.failures.empty()) return {};
  std::string all = "a passing soak: ";
  for (std::size_t i = 0; i < report_.failures.size(); ++i)
    all += (i ? "; " : "") + report_.failures[i];
  return all;
}

// soakVerdict is called for its effect here. Without it the failure list could still be empty, and
// the table would report a pass.
void Autoplay::onQuit() {
  if (goal_ != AutoplayGoal::Soak) return;
  soakVerdict();
  sp::log::info(report_.table());
}

// Chooses the button that leaves the end panel. Levels 5, 10 and so on go home for the full menu
// round; a third failure in a row goes home to start again from level 1; otherwise play goes on
// with the next level or a retry.
void Autoplay::soakAfterLevel(bool won) {
  ++report_.levelsPlayed;
  won ? ++report_.levelsWon : ++report_.levelsFailed;
  failStreak_ = won ? 0 : failStreak_ + 1;
  const bool round = report_.levelsPlayed % kLevelsBetweenRounds == 0;
  const bool backToOne = failStreak_ >= kFailsBeforeHome;
  // Reset even when a round falls on the same level. A round alone leaves the streak standing, so
  // a second failure on level 5 still counts towards the third.
  if (backToOne) failStreak_ = 0;
  std::string screen = won ? "LevelCompletePanel/" : "LevelFailPanel/";
  if (round || backToOne) {
    endButton_ = kLevelScreen + screen + "HomeButton";
    // The round takes precedence: if level 5 is also the third failure, the plan ends at
    // kHighestLevel and not at level 1.
    planMenu(round, backToOne && !round);
  } else {
    endButton_ = kLevelScreen + screen + (won ? "NextButton" : "RetryButton");
  }
  sp::log::info("autoplay: level ", report_.levelsPlayed, (won ? " won" : " failed"), "; next ",
                endButton_);
}

// Replaces the plan and rewinds the step state with it, since an old menuStep_ would point into
// the wrong list. A round makes 9 entries, the tour's 6 and the 3 that lead to a level; otherwise
// there are just those 3.
void Autoplay::planMenu(bool round, bool firstLevel) {
  menuPlan_.clear();
  menuStep_ = 0;
  stepSince_ = 0.0;
  const std::string main = kMain;
  if (round) {
    // The garage, the turntables and the arena, each there and back.
    menuPlan_ = {"MainMenuPanel/GarageMenuCanvas/BottomBar/Button3",
                 "MainMenuPanel/GarageMenuCanvas/GaragePanel/BackButton",
                 main + "PlayButton",
                 "CharacterSelectPanel/CarSelectCanvas/SelectorMenu/BackButton",
                 main + "ArenaButton",
                 "MenuCanvas/ArenaScreen/BackButton"};
  }
  menuPlan_.push_back(main + "ModesButton");
  menuPlan_.push_back("MenuCanvas/ModeScreen/CareerButton");
  menuPlan_.push_back(firstLevel ? std::string(kLevelButtons) + "1" : kHighestLevel);
}

}  // namespace app::automation
