#include "platform/render/pad_focus.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace sp::render {

namespace {

// Buttons a tap at their centre would land on (not hidden under a panel), clickable now.
using Target = PadFocus::Target;

std::vector<Target> reachable(Engine& engine) {
  std::vector<Target> out;
  UiSystem& ui = UiSystem::of(engine);
  for (Button* b : engine.findObjectsOfType<Button>()) {
    if (!b->isActiveAndEnabled() || !b->isInteractable()) continue;
    UiRect* r = b->object().getComponent<UiRect>();
    if (!r) continue;
    Vec2 c = r->canvasRect().center();
    for (SceneObject* o = ui.hitTest(c); o; o = o->parent())
      if (o == &b->object()) {
        out.push_back({&b->object(), c});
        break;
      }
  }
  return out;
}

bool within(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

SceneObject* PadFocus::dialog() const {
  UiSystem& ui = UiSystem::of(engine_);
  SceneObject* hit = ui.hitTest({ui.screenWidth() * 0.5f, ui.screenHeight() * 0.5f});
  if (!hit) return nullptr;
  std::vector<Target> all = reachable(engine_);
  // The widest panel under the centre, short of the canvas itself, that holds a button.
  SceneObject* found = nullptr;
  for (SceneObject* o = hit; o && o->parent(); o = o->parent()) {
    if (o->getComponent<Button>()) continue;  // a button in the middle is no pop-up
    for (const Target& t : all)
      if (within(t.object, o)) {
        found = o;
        break;
      }
  }
  return found;
}

std::vector<PadFocus::Target> PadFocus::targets() const {
  std::vector<Target> all = reachable(engine_);
  if (SceneObject* d = dialog())
    std::erase_if(all, [d](const Target& t) { return !within(t.object, d); });
  return all;
}

SceneObject* PadFocus::focused() {
  std::vector<Target> all = targets();
  for (const Target& t : all)
    if (t.object == focus_.get()) return t.object;
  for (auto e = earlier_.rbegin(); e != earlier_.rend(); ++e)
    for (const Target& t : all)
      if (t.object == e->first.get() || (!e->first.get() && t.object->path() == e->second)) {
        focus_ = Ref<SceneObject>(t.object);
        return t.object;
      }
  UiSystem& ui = UiSystem::of(engine_);
  Vec2 centre{ui.screenWidth() * 0.5f, ui.screenHeight() * 0.5f};
  float best = std::numeric_limits<float>::max();
  focus_ = Ref<SceneObject>();
  // Nearest the centre; of two as near, the upper one, as a menu is read from the top.
  SceneObject* pick = nullptr;
  float pickY = 0.f;
  for (const Target& t : all) {
    float d = glm::length(t.centre - centre);
    if (d < best - 1.f || (d < best + 1.f && t.centre.y > pickY)) {
      best = std::min(best, d);
      pick = t.object;
      pickY = t.centre.y;
    }
  }
  focus_ = Ref<SceneObject>(pick);
  return focus_.get();
}

void PadFocus::remember(SceneObject* o) {
  std::string path = o->path();
  std::erase_if(earlier_, [&](const auto& e) { return e.first.get() == o || e.second == path; });
  earlier_.emplace_back(Ref<SceneObject>(o), std::move(path));
  constexpr size_t kKept = 16;
  if (earlier_.size() > kKept) earlier_.erase(earlier_.begin());
}

bool PadFocus::move(Vec2 direction) {
  SceneObject* from = focused();
  if (!from) return false;
  Vec2 at = from->getComponent<UiRect>()->canvasRect().center();
  Vec2 dir = glm::normalize(direction);
  float best = std::numeric_limits<float>::max();
  SceneObject* next = nullptr;
  for (const Target& t : targets()) {
    if (t.object == from) continue;
    Vec2 d = t.centre - at;
    float along = glm::dot(d, dir), dist = glm::length(d);
    if (dist <= 0.f || along < dist * 0.5f) continue;  // outside 60 degrees of the direction
    // Straight ahead counts more than off to the side.
    float score = dist + 2.f * (dist - along);
    if (score < best) {
      best = score;
      next = t.object;
    }
  }
  if (!next) return false;
  focus_ = Ref<SceneObject>(next);
  remember(next);
  return true;
}

bool PadFocus::step(bool forward) {
  SceneObject* from = focused();
  std::vector<Target> all = targets();
  if (!from || all.size() < 2) return false;
  // Rows first: centres within a few pixels of height share a row, read from the left.
  std::sort(all.begin(), all.end(),
            [](const Target& a, const Target& b) { return a.centre.y > b.centre.y; });
  constexpr float kRow = 12.f;
  size_t rowStart = 0;
  for (size_t i = 1; i <= all.size(); ++i)
    if (i == all.size() || all[rowStart].centre.y - all[i].centre.y > kRow) {
      std::sort(all.begin() + rowStart, all.begin() + i,
                [](const Target& a, const Target& b) { return a.centre.x < b.centre.x; });
      rowStart = i;
    }
  size_t at = 0;
  while (at < all.size() && all[at].object != from) ++at;
  size_t n = all.size();
  size_t next = forward ? (at + 1) % n : (at + n - 1) % n;
  focus_ = Ref<SceneObject>(all[next].object);
  remember(all[next].object);
  return true;
}

}  // namespace sp::render
