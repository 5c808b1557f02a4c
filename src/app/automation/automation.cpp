/*
 * Keeps a list of actions with due times, runs the due ones at each frame start, then tests the
 * conditions that end the run. A due time may hang on a scene's activation, so a listener records
 * when each scene became active and dueTime adds the offset; until then the action stays in the
 * list. Scheduled actions go through run, which relies on perform for logging and for turning
 * exceptions into text. The first failure sets failed_, which stops scheduled actions and quit
 * conditions; quitMet_ marks a run that got what it waited for.
 */
#include "app/automation/automation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/input/input.h"

namespace app::automation {

namespace {
std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool toSeconds(std::string_view text, double& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be the number, so "5s" fails; from_chars also reads "inf" and "nan", which
  // isfinite turns away.
  return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}
}  // namespace

bool parseWhen(std::string_view text, When& out, std::string& error) {
  out = When{};
  std::size_t at = text.rfind('@');
  std::string_view seconds = at == std::string_view::npos ? text : text.substr(at + 1);
  if (!toSeconds(seconds, out.seconds)) {
    error = "\"" + std::string(text) + "\" is not a time (S, NAME@S or NAME#N@S)";
    return false;
  }
  if (at == std::string_view::npos) return true;
  std::string_view scene = text.substr(0, at);
  std::size_t hash = scene.rfind('#');
  if (hash != std::string_view::npos) {
    std::string_view n = scene.substr(hash + 1);
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), out.activation);
    if (ec != std::errc{} || end != n.data() + n.size() || out.activation < 1) {
      error = "\"" + std::string(text) + "\": the activation after # is a whole number from 1";
      return false;
    }
    scene = scene.substr(0, hash);
  }
  if (scene.empty()) {
    error = "\"" + std::string(text) + "\" names no scene before @";
    return false;
  }
  out.scene = std::string(scene);
  return true;
}

std::string describe(const When& when) {
  std::ostringstream s;
  s << when.seconds << " s after ";
  if (when.scene.empty())
    s << "launch";
  else if (when.activation == 1)
    s << when.scene;
  else
    s << when.scene << " #" << when.activation;
  return s.str();
}

Automation::Automation(sp::Engine& engine) : engine_(engine) {
  // The input runs its frame start before ours, so what an action feeds applies next frame.
  sp::Input::of(engine);
  listener_ = engine.activeSceneChanged.add(
      [this](const std::string&, const std::string& name) { noteActivation(name); });
  // A scene that became active before the listener was added is entered here, as an activation at
  // the current time.
  if (sp::Scene* s = engine.activeScene()) noteActivation(s->name());
}

Automation::~Automation() {
  engine_.activeSceneChanged.remove(listener_);
}

Automation& Automation::of(sp::Engine& engine) {
  if (auto* a = engine.system<Automation>()) return *a;
  return engine.addSystem<Automation>(engine);
}

double Automation::now() const {
  return engine_.time().realtimeSinceStartup();
}

void Automation::noteActivation(const std::string& name) {
  // Keys are lower-cased here and in both lookups; all three must agree or a scene would not be
  // found.
  activations_[lower(name)].push_back(now());
}

std::optional<double> Automation::activationTime(std::string_view scene, int n) const {
  auto it = activations_.find(lower(scene));
  if (it == activations_.end() || n < 1 || static_cast<int>(it->second.size()) < n)
    return std::nullopt;
  return it->second[static_cast<std::size_t>(n - 1)];
}

int Automation::activationCount(std::string_view scene) const {
  auto it = activations_.find(lower(scene));
  return it == activations_.end() ? 0 : static_cast<int>(it->second.size());
}

std::optional<double> Automation::dueTime(const When& when) const {
  if (when.scene.empty()) return when.seconds;
  auto t = activationTime(when.scene, when.activation);
  if (!t) return std::nullopt;
  return *t + when.seconds;
}

void Automation::schedule(When when, std::string description, Action action) {
  scheduled_.push_back({std::move(when), std::move(description), std::move(action), nextOrder_++});
}

std::string Automation::perform(const std::string& description, const Action& action) {
  sp::log::info("automation: ", description);
  try {
    return action(*this);
  } catch (const std::exception& e) {
    return std::string("threw ") + e.what();
  }
}

bool Automation::run(const std::string& description, const Action& action) {
  if (failed_) return false;
  std::string error = perform(description, action);
  if (!error.empty()) {
    fail(description + ": " + error);
    return false;
  }
  return true;
}

void Automation::addQuitCondition(std::string description, Condition met) {
  quitConditions_.push_back({std::move(description), std::move(met)});
}

void Automation::addWaiter(std::function<std::string()> awaited) {
  waiters_.push_back(std::move(awaited));
}

void Automation::succeed(const std::string& why) {
  quitMet_ = true;
  sp::log::info("automation: ", why);
  engine_.app().requestQuit(kStatusDone);
}

std::vector<std::string> Automation::waitingFor() const {
  std::vector<std::string> out;
  if (quitMet_) return out;
  if (waitingToQuit())
    for (const auto& q : quitConditions_) out.push_back("quitOn " + q.description);
  if (!scheduled_.empty() && !failed_)
    out.push_back(std::to_string(scheduled_.size()) + " scheduled actions not run");
  for (const auto& w : waiters_)
    if (std::string what = w(); !what.empty()) out.push_back(std::move(what));
  return out;
}

void Automation::fail(const std::string& what) {
  sp::log::error("automation: FAILED ", what);
  markFailed();
}

void Automation::markFailed() {
  if (failed_) return;
  failed_ = true;
  engine_.app().requestQuit(kStatusActionFailed);
}

void Automation::onFrameStart() {
  if (failed_ || engine_.app().quitRequested()) return;
  // Actions may schedule more; take the due ones out first, in the order given.
  const double t = now() + 1e-9;
  std::vector<Scheduled> due;
  // Moved out before any action runs: an action calling schedule would otherwise grow scheduled_
  // during the walk. What it adds is looked at next frame, even with a due time already past.
  std::erase_if(scheduled_, [&](Scheduled& s) {
    auto at = dueTime(s.when);
    if (!at || *at > t) return false;
    due.push_back(std::move(s));
    return true;
  });
  // Order of scheduling, not of due time: if both fall due in one frame, an action for 3.0 s
  // scheduled first runs before one for 2.9 s scheduled later.
  std::sort(due.begin(), due.end(),
            [](const Scheduled& a, const Scheduled& b) { return a.order < b.order; });
  for (const Scheduled& s : due)
    if (!run(s.description, s.action)) return;
  // An action may itself have called succeed, which must not be followed by a second one.
  if (quitMet_) return;
  for (const auto& q : quitConditions_) {
    if (!q.met(*this)) continue;
    succeed("quit on " + q.description);
    return;
  }
}

}  // namespace app::automation
