#include "app/automation/actions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/gfx/camera.h"
#include "platform/input/scripted_input.h"
#include "platform/nav/navigation.h"
#include "platform/ui/button.h"
#include "platform/ui/link_text.h"
#include "platform/ui/opacity_group.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#if SP_HAS_WINDOW_INPUT
#include "platform/render/window_input.h"
#endif

namespace app::automation {

namespace {
// Consumes one path segment per level and follows each child of that name, so duplicate names give
// several matches. An empty rest means the object itself is the match, so "Menu/Play/" finds the
// same objects as "Menu/Play". Objects being destroyed or marked hidden are dropped with all below
// them and are not even counted as matches.
void collectAt(sp::SceneObject& from, std::string_view rest, std::vector<sp::SceneObject*>& out) {
  if (from.isPendingDestroy() || from.hidden()) return;
  if (rest.empty()) {
    out.push_back(&from);
    return;
  }
  std::size_t slash = rest.find('/');
  std::string_view name = rest.substr(0, slash);
  std::string_view tail = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
  for (const auto& ch : from.children())
    if (ch->name() == name) collectAt(*ch, tail, out);
}

// Climbs from the object to the nearest ancestor, itself included, with a live, enabled component
// that handles this event; null if there is none.
sp::SceneObject* handlerFor(sp::SceneObject* from, sp::PointerEventType type) {
  for (sp::SceneObject* o = from; o; o = o->parent())
    for (const auto& c : o->components()) {
      if (!c->isAlive() || !c->enabled()) continue;
      if (auto* h = dynamic_cast<const sp::PointerHandler*>(c.get()); h && h->handlesPointer(type))
        return o;
    }
  return nullptr;
}

// A disabled button does not end the search, so an enabled one further up can still be found.
sp::Button* buttonAt(sp::SceneObject& obj) {
  for (sp::SceneObject* o = &obj; o; o = o->parent())
    if (auto* b = o->getComponent<sp::Button>(); b && b->enabled()) return b;
  return nullptr;
}

enum class State { Live, Hidden, NotInteractable };

// Visibility is tested first, so an object that is both transparent and not interactable is
// reported as hidden. A click may be served by a button further up. A press needs a UiRect on the
// object itself, because press() aims at that rectangle's centre, while the handler may be an
// ancestor.
State stateOf(sp::SceneObject& o, Need need) {
  if (!o.activeInHierarchy() || sp::OpacityGroup::alphaAt(o) <= 0.f) return State::Hidden;
  if (need == Need::Click) {
    sp::Button* b = buttonAt(o);
    return b && b->isInteractable() ? State::Live : State::NotInteractable;
  }
  if (!o.getComponent<sp::UiRect>() || !handlerFor(&o, sp::PointerEventType::Down) ||
      !sp::OpacityGroup::interactableAt(o))
    return State::NotInteractable;
  return State::Live;
}

// Where a pressed automation pointer went down, so the release lands there too.
struct PressedPointer {
  bool down = false;
  sp::Vec2 at{0.f};
};
sp::PerEngine<PressedPointer> pressed;
}  // namespace

// The first segment must name a root object in one of the loaded scenes; collectAt resolves the
// rest. Inactive objects are included, so that findLive can say why a match is unusable.
std::vector<sp::SceneObject*> objectsAt(sp::Engine& engine, std::string_view path) {
  std::vector<sp::SceneObject*> out;
  if (path.empty()) return out;
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (sp::Scene* s : engine.loadedScenes())
    for (const auto& root : s->roots())
      if (root->name() == first) collectAt(*root, rest, out);
  return out;
}

PathMatch findLive(sp::Engine& engine, std::string_view path, Need need) {
  PathMatch m;
  auto all = objectsAt(engine, path);
  if (all.empty()) {
    m.failure = "nothing at " + std::string(path);
    return m;
  }
  std::vector<sp::SceneObject*> live;
  int hidden = 0, stuck = 0;
  for (sp::SceneObject* o : all) {
    switch (stateOf(*o, need)) {
      case State::Live:
        live.push_back(o);
        break;
      case State::Hidden:
        ++hidden;
        break;
      case State::NotInteractable:
        ++stuck;
        break;
    }
  }
  // Duplicates are fine as long as one is live: of three matches, one hidden and one not
  // interactable, the third is returned.
  if (live.size() == 1) {
    m.live = live.front();
    return m;
  }
  std::string p(path);
  if (live.size() > 1) {
    m.failure = "several live matches (" + std::to_string(live.size()) + ") at " + p;
  } else if (all.size() == 1) {
    // With a single match that is not live, exactly one of the two counters is 1, so hidden alone
    // decides the wording.
    m.failure = std::string(hidden ? "hidden" : "not interactable") + ": " + p;
  } else {
    m.failure = std::to_string(all.size()) + " matches at " + p + ", none live (" +
                std::to_string(hidden) + " hidden, " + std::to_string(stuck) + " not interactable)";
  }
  return m;
}

std::string click(sp::Engine& engine, std::string_view path) {
  PathMatch m = findLive(engine, path, Need::Click);
  if (!m.live) return m.failure;
  if (!sp::UiSystem::of(engine).clickObject(*m.live)) return "the click did not reach a button";
  return {};
}

std::string tapLink(sp::Engine& engine, std::string_view path, const std::string& link) {
  auto all = objectsAt(engine, path);
  std::vector<sp::SceneObject*> live;
  // This filter asks only for an active object with link text; unlike findLive, it ignores opacity
  // and interactability.
  for (sp::SceneObject* o : all)
    if (o->activeInHierarchy() && o->getComponent<sp::LinkText>()) live.push_back(o);
  if (live.size() != 1)
    return all.empty()    ? "nothing at " + std::string(path)
           : live.empty() ? "no active link text at " + std::string(path)
                          : "several live matches (" + std::to_string(live.size()) + ") at " +
                                std::string(path);
  if (!live.front()->getComponent<sp::LinkText>()->tapLink(link))
    return "the label at " + std::string(path) + " has no link " + link;
  return {};
}

std::string press(sp::Engine& engine, std::string_view path, bool down) {
  auto& input = sp::Input::of(engine);
  PressedPointer& p = pressed.get();
  // A release does not look at the path. It uses the stored point, so it still works if the object
  // has moved or gone since the press.
  if (!down) {
    if (!p.down) return "nothing pressed to release";
    input.pointerUpAt(p.at);
    p.down = false;
    return {};
  }
  if (p.down) return "the pointer is already down";
  PathMatch m = findLive(engine, path, Need::Press);
  if (!m.live) return m.failure;
  // findLive with Need::Press has already made sure that the UiRect exists.
  sp::Vec2 centre = m.live->getComponent<sp::UiRect>()->canvasRect().center();
  // A player's press lands on whatever is drawn on top.
  auto& ui = sp::UiSystem::of(engine);
  sp::SceneObject* hit = ui.hitTest(centre);
  bool reaches = false;
  // Climbs from the object that was hit, so a hit on a child, such as a label on the target,
  // counts as reaching it.
  for (sp::SceneObject* o = hit; o && !reaches; o = o->parent()) reaches = o == m.live;
  if (!reaches)
    return std::string(path) + " is covered at its centre by " + (hit ? hit->path() : "nothing");
  input.pointerDownAt(centre);
  p = {true, centre};
  return {};
}

std::string setAxis(sp::Engine& engine, const std::string& name, float value) {
  sp::Input::of(engine).setAxis(name, value);
  return {};
}

// Schedules the set and, if a duration is given, a second action that returns the axis to 0. A
// start at 3 s with a duration of 2 gives a release at 5 s. Without a duration the value stays
// until something else sets the axis.
void holdAxis(Automation& automation, const When& when, const std::string& name, float value,
              std::optional<double> duration) {
  std::string what = "axis " + name + " = " + std::to_string(value);
  if (duration) what += " for " + std::to_string(*duration) + " s";
  automation.schedule(when, what,
                      [name, value](Automation& a) { return setAxis(a.engine(), name, value); });
  if (!duration) return;
  When end = when;
  end.seconds += *duration;
  automation.schedule(end, "axis " + name + " released",
                      [name](Automation& a) { return setAxis(a.engine(), name, 0.f); });
}

// Height is dropped: y becomes 0 and the middle element is not checked. On failure out is left as
// it was.
bool dumpPoint(const nlohmann::json& j, sp::Vec3& out) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[2].is_number()) return false;
  out = sp::Vec3(j[0].get<float>(), 0.f, j[2].get<float>());
  return true;
}

void steer(sp::Engine& engine, float horizontal, float vertical) {
  setAxis(engine, "Horizontal", horizontal);
  setAxis(engine, "Vertical", vertical);
}

namespace {
sp::Vec3 nextCorner(sp::Engine& engine, const sp::Vec3& from, const sp::Vec3& to) {
  auto* nav = engine.system<sp::Navigation>();
  std::vector<sp::Vec3> corners;
  if (!nav || !nav->findPath(from, to, corners)) return to;
  // Corners within 2 units are skipped, as the path may begin at or near the player and would give
  // no useful direction. If no corner is left, or there is no path, the target itself is used.
  for (const sp::Vec3& c : corners)
    if (sp::math::distance(sp::Vec3(c.x, 0.f, c.z), from) > 2.f) return sp::Vec3(c.x, 0.f, c.z);
  return to;
}
}  // namespace

bool steerToward(sp::Engine& engine, const nlohmann::json& city, const sp::Vec3& target) {
  sp::Vec3 from;
  const nlohmann::json player = city.value("player", nlohmann::json::object());
  if (!dumpPoint(player.value("position", nlohmann::json()), from)) {
    steer(engine, 0.f, 0.f);
    return false;
  }
  sp::Vec3 d = nextCorner(engine, from, target) - from;
  d.y = 0.f;
  if (sp::math::length(d) < 1.f) {
    steer(engine, 0.f, 0.f);
    return false;
  }
  d = sp::math::normalize(d);
  if (player.value("form", std::string()) == "car") {
    sp::Vec3 f;
    if (!dumpPoint(player.value("forward", nlohmann::json()), f) || sp::math::length(f) < 1e-3f)
      f = sp::math::kForward;
    float angle = sp::math::signedAngle(sp::math::normalize(f), d, sp::math::kUp);
    steer(engine, sp::math::clamp(angle / 45.f, -1.f, 1.f), std::abs(angle) > 120.f ? 0.3f : 0.8f);
    return true;
  }
  sp::Camera* cam = sp::Camera::main(engine);
  sp::Vec3 f = cam ? cam->transform().forward() : sp::math::kForward;
  f.y = 0.f;
  f = sp::math::length(f) > 1e-3f ? sp::math::normalize(f) : sp::math::kForward;
  sp::Vec3 r = sp::math::cross(sp::math::kUp, f);
  steer(engine, sp::math::dot(d, r), sp::math::dot(d, f));
  return true;
}

#if SP_HAS_WINDOW_INPUT
namespace {
sp::render::Key windowKeyOf(sp::Key key) {
  using R = sp::render::Key;
  const int k = static_cast<int>(key);
  if (key >= sp::Key::A && key <= sp::Key::Z)
    return static_cast<R>(static_cast<int>(R::A) + k - static_cast<int>(sp::Key::A));
  if (key >= sp::Key::Alpha0 && key <= sp::Key::Alpha9)
    return static_cast<R>(static_cast<int>(R::Num0) + k - static_cast<int>(sp::Key::Alpha0));
  switch (key) {
    case sp::Key::Escape:
      return R::Escape;
    case sp::Key::UpArrow:
      return R::Up;
    case sp::Key::DownArrow:
      return R::Down;
    case sp::Key::LeftArrow:
      return R::Left;
    case sp::Key::RightArrow:
      return R::Right;
    case sp::Key::Space:
      return R::Space;
    case sp::Key::Return:
      return R::Enter;
    case sp::Key::Tab:
      return R::Tab;
    case sp::Key::Backspace:
      return R::Backspace;
    case sp::Key::LeftShift:
      return R::LeftShift;
    case sp::Key::LeftControl:
      return R::LeftCtrl;
    default:
      return R::Unknown;
  }
}
}  // namespace
#endif

// A key takes the window keyboard's path: its action's button and widget too.
std::string pressKey(sp::Engine& engine, sp::Key key, KeyPress how) {
#if SP_HAS_WINDOW_INPUT
  auto& keys = sp::render::WindowInput::of(engine);
  sp::render::Key k = windowKeyOf(key);
  if (how == KeyPress::Tap)
    keys.tapKey(k);
  else
    keys.key(k, how == KeyPress::Down);
#else
  auto& in = sp::Input::of(engine);
  if (how == KeyPress::Tap)
    in.scripted().tapKey(key);
  else
    in.setKey(key, how == KeyPress::Down);
#endif
  return {};
}

std::string setPaused(sp::Engine& engine, bool paused) {
  engine.app().setPaused(paused);
  return {};
}

std::string quit(sp::Engine& engine, int status) {
  engine.app().requestQuit(status);
  return {};
}

namespace {
const std::map<std::string, sp::Key>& keyNames() {
  static const std::map<std::string, sp::Key> names = [] {
    std::map<std::string, sp::Key> m{
        {"escape", sp::Key::Escape},          {"uparrow", sp::Key::UpArrow},
        {"downarrow", sp::Key::DownArrow},    {"leftarrow", sp::Key::LeftArrow},
        {"rightarrow", sp::Key::RightArrow},  {"space", sp::Key::Space},
        {"return", sp::Key::Return},          {"tab", sp::Key::Tab},
        {"backspace", sp::Key::Backspace},    {"leftshift", sp::Key::LeftShift},
        {"leftcontrol", sp::Key::LeftControl}};
    // Letters and digits are found by offset, so this relies on A to Z and Alpha0 to Alpha9 being
    // consecutive in the enum.
    for (int i = 0; i < 26; ++i)
      m[std::string(1, static_cast<char>('a' + i))] =
          static_cast<sp::Key>(static_cast<int>(sp::Key::A) + i);
    for (int i = 0; i < 10; ++i)
      m["alpha" + std::to_string(i)] = static_cast<sp::Key>(static_cast<int>(sp::Key::Alpha0) + i);
    return m;
  }();
  return names;
}
}  // namespace

std::optional<sp::Key> keyByName(std::string_view name) {
  std::string l(name);
  std::transform(l.begin(), l.end(), l.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto it = keyNames().find(l);
  if (it == keyNames().end()) return std::nullopt;
  return it->second;
}

// Searches by value. A key without an entry gives "?", which keyByName does not accept back.
std::string keyName(sp::Key key) {
  for (const auto& [n, k] : keyNames())
    if (k == key) return n;
  return "?";
}

}  // namespace app::automation
