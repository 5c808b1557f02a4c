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
  return true;
}

}  // namespace sp::render
