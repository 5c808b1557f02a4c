#include "platform/ui/ui_system.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/state_dump.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/link_text.h"
#include "platform/ui/opacity_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace sp {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  Input::of(engine);
  screenW_ = engine.settings().getFloat("ui.screenWidth", 1280.f);
  screenH_ = engine.settings().getFloat("ui.screenHeight", 720.f);
  if (screenW_ <= 0.f) screenW_ = 1280.f;
  if (screenH_ <= 0.f) screenH_ = 720.f;
  engine.stateDump().addSection("ui", [this] { return dump(); });
}

UiSystem::~UiSystem() = default;

float UiSystem::measure(float pixelSize, std::string_view text) const {
  if (measureText) return measureText(pixelSize, text);
  // Ten characters at size 20 with the default advance of 0.55 measure 110 pixels.
  return static_cast<float>(text.size()) * pixelSize * glyphAdvance;
}

namespace {
void scaleWidgetPlaces(SceneObject& o, float ratio) {
  for (const auto& ch : o.children()) {
    if (ch->getComponent<Canvas>()) continue;  // a nested canvas scales on its own
    if (ch->getComponent<UiRect>()) {
      Transform& t = ch->transform();
      Vec3 p = t.localPosition();
      t.setLocalPosition({p.x * ratio, p.y * ratio, p.z});
    }
    scaleWidgetPlaces(*ch, ratio);
  }
}
}  // namespace

void UiSystem::setScreenSize(float w, float h) {
  std::vector<std::pair<Canvas*, float>> before;
  for (Canvas* c : engine_.findObjectsOfType<Canvas>(true))
    before.emplace_back(c, c->scaleFactor());
  if (w > 0.f) screenW_ = w;
  if (h > 0.f) screenH_ = h;
  for (auto [c, was] : before) {
    float now = c->scaleFactor();
    if (was > 0.f && now != was) scaleWidgetPlaces(c->object(), now / was);
  }
}

namespace {
// Starts at the parent, so a canvas does not count as nested in itself. Nested canvases are left
// out of the top-level lists because collect() reaches their objects through the outer canvas;
// listing them too would draw them twice.
bool nestedCanvas(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

// Every object under a canvas in drawing order, active ones only.
void collect(SceneObject& o, std::vector<SceneObject*>& out) {
  // An inactive or dying object cuts off its whole subtree.
  if (!o.activeInHierarchy() || o.isPendingDestroy()) return;
  out.push_back(&o);
  for (const auto& ch : o.children()) collect(*ch, out);
}

bool takesTouches(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->isAlive() || !c->enabled()) continue;
    // A graphic that is a raycast target takes the touch even with no handler beside it, and so
    // shields the widgets drawn beneath it.
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<const PointerHandler*>(c.get())) return true;
  }
  return false;
}
}  // namespace

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (Scene* s : engine_.loadedScenes())
    for (SceneObject* o : s->allObjects())
      if (Canvas* c = o->getComponent<Canvas>();
          c && o->activeInHierarchy() && !o->isPendingDestroy() && !nestedCanvas(*o))
        out.push_back(c);
  // Creation order settles equal sort orders, so the result does not depend on the order in which
  // scenes are visited.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->object().creationSeq() < b->object().creationSeq();
  });
  return out;
}

namespace {
// The viewports of the scroll views above `o`, intersected; false when there is none.
bool viewportOf(const SceneObject& o, PixelRect& out) {
  bool any = false;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) {
    auto* view = p->getComponent<ScrollView>();
    auto* rect = p->getComponent<UiRect>();
    if (!view || !view->enabled() || !rect) continue;
    const PixelRect r = rect->canvasRect();
    if (!any) {
      out = r;
      any = true;
      continue;
    }
    const float x0 = std::max(out.x, r.x), y0 = std::max(out.y, r.y);
    const float x1 = std::min(out.x + out.width, r.x + r.width);
    const float y1 = std::min(out.y + out.height, r.y + r.height);
    out = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  return any;
}
}  // namespace

bool UiSystem::clipContains(const SceneObject& o, Vec2 p) {
  PixelRect view;
  return !viewportOf(o, view) || view.contains(p);
}

std::vector<UiDrawItem> UiSystem::drawList() const {
  std::vector<UiDrawItem> items;
  for (Canvas* c : canvases()) {
    std::vector<SceneObject*> objs;
    collect(c->object(), objs);
    for (SceneObject* o : objs) {
      UiRect* r = o->getComponent<UiRect>();
      if (!r) continue;
      for (const auto& comp : o->components()) {
        auto* g = dynamic_cast<const Graphic*>(comp.get());
        if (!g || !g->isAlive() || !g->enabled()) continue;
        UiDrawItem::Kind kind = dynamic_cast<const Text*>(g)       ? UiDrawItem::Kind::Text
                                : dynamic_cast<const RawImage*>(g) ? UiDrawItem::Kind::RawImage
                                                                   : UiDrawItem::Kind::Image;
        UiDrawItem item{kind,
                        c,
                        g,
                        r->canvasRect(),
                        r->rotationDegrees(),
                        withAlpha(g->color, g->effectiveAlpha())};
        item.clipped = viewportOf(*o, item.clip);
        items.push_back(item);
      }
    }
  }
  return items;
}

SceneObject* UiSystem::hitTest(Vec2 p) const {
  auto list = canvases();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    std::vector<SceneObject*> objs;
    collect((*it)->object(), objs);
    for (auto o = objs.rbegin(); o != objs.rend(); ++o) {
      UiRect* r = (*o)->getComponent<UiRect>();
      if (!r || !takesTouches(**o) || !OpacityGroup::blocksTouchesAt(**o)) continue;
      // What a scroll view has scrolled out of sight takes no touches either.
      if (r->canvasRect().contains(p) && clipContains(**o, p)) return *o;
    }
  }
  return nullptr;
}

// Climbing lets a press on a button's label reach the button. The search is per event type, so one
// hit can have different targets for Down, Click and Drag.
SceneObject* UiSystem::handlerTarget(SceneObject* from, PointerEventType type) const {
  for (SceneObject* o = from; o; o = o->parent())
    for (const auto& c : o->components()) {
      if (!c->isAlive() || !c->enabled()) continue;
      if (auto* h = dynamic_cast<const PointerHandler*>(c.get()); h && h->handlesPointer(type))
        return o;
    }
  return nullptr;
}

void UiSystem::deliver(SceneObject* target, PointerEvent e) {
  if (!target || !target->activeInHierarchy()) return;
  // The handlers are gathered as Refs before the first call, because a handler may destroy or
  // disable components, or change the list being walked. Each is checked again just before its
  // turn.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->handlesPointer(e.type))
      handlers.emplace_back(c.get());
  for (auto& ref : handlers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* h = dynamic_cast<PointerHandler*>(c);
    engine_.guarded(c, pointerEventName(e.type), [&] { h->onPointer(e); });
  }
}

void UiSystem::pointerDown(Vec2 p, int button) {
  // Only button 0 presses widgets, and a second press is ignored until the first is released.
  if (button != 0 || press_.down) return;
  press_ = Press{};
  press_.down = true;
  press_.pressPos = press_.lastPos = p;
  SceneObject* hit = hitTest(p);
  press_.hit = hit;
  press_.downTarget = handlerTarget(hit, PointerEventType::Down);
  press_.clickTarget = handlerTarget(hit, PointerEventType::Click);
  SceneObject* drag = handlerTarget(hit, PointerEventType::Drag);
  // A widget that handles only BeginDrag can still own the drag; one that handles Drag is
  // preferred, even if it is further up.
  press_.dragTarget = drag ? drag : handlerTarget(hit, PointerEventType::BeginDrag);
  deliver(press_.downTarget.get(), {PointerEventType::Down, p, p, {0.f, 0.f}, 0, hit});
}

void UiSystem::pointerMove(Vec2 p) {
  if (!press_.down) return;
  SceneObject* hit = press_.hit.get();
  if (!press_.dragging) {
    // Without a drag target the press never becomes a drag, so it can still end in a click however
    // far it moves. With threshold 10, a press at x 100 moved to 106 sends nothing; at 112 the
    // drag begins.
    if (!press_.dragTarget || glm::length(p - press_.pressPos) < dragThreshold) {
      press_.lastPos = p;
      return;
    }
    press_.dragging = true;
    deliver(press_.dragTarget.get(),
            {PointerEventType::BeginDrag, p, press_.pressPos, p - press_.pressPos, 0, hit});
    // The first Drag carries the whole distance since the press, so the movement held back by the
    // threshold is not lost: 12 pixels in that example, then 3 for a move on to 115.
    deliver(press_.dragTarget.get(),
            {PointerEventType::Drag, p, press_.pressPos, p - press_.pressPos, 0, hit});
  } else {
    deliver(press_.dragTarget.get(),
            {PointerEventType::Drag, p, press_.pressPos, p - press_.lastPos, 0, hit});
  }
  press_.lastPos = p;
}

void UiSystem::pointerUp(Vec2 p, int button) {
  if (button != 0 || !press_.down) return;
  // A release at a new place counts as a move first, so a quick swipe can still cross the
  // threshold and end as a drag.
  if (p != press_.lastPos) pointerMove(p);
  Press was = press_;
  // The shared state is cleared before any event goes out, so a handler that starts another press
  // finds none in progress. The rest works on the copy.
  press_ = Press{};
  SceneObject* hit = was.hit.get();
  deliver(handlerTarget(hit, PointerEventType::Up),
          {PointerEventType::Up, p, was.pressPos, p - was.lastPos, 0, hit});
  // A drag ends here and never also counts as a click.
  if (was.dragging) {
    deliver(was.dragTarget.get(),
            {PointerEventType::EndDrag, p, was.pressPos, p - was.lastPos, 0, hit});
    return;
  }
  SceneObject* click = was.clickTarget.get();
  // The release must resolve to the same click target as the press. Both may hit different
  // children of one button, but sliding off the button cancels the click.
  if (click && handlerTarget(hitTest(p), PointerEventType::Click) == click)
    deliver(click, {PointerEventType::Click, p, was.pressPos, {0.f, 0.f}, 0, hit});
}

void UiSystem::keyPress(SceneObject& widget, bool down) {
  Vec2 at{0.f, 0.f};
  if (UiRect* r = widget.getComponent<UiRect>()) at = r->canvasRect().center();
  if (down) {
    deliver(handlerTarget(&widget, PointerEventType::Down),
            {PointerEventType::Down, at, at, {0.f, 0.f}, 0, &widget});
    return;
  }
  deliver(handlerTarget(&widget, PointerEventType::Up),
          {PointerEventType::Up, at, at, {0.f, 0.f}, 0, &widget});
  SceneObject* click = handlerTarget(&widget, PointerEventType::Click);
  if (!click || !widget.activeInHierarchy()) return;
  if (Button* b = click->getComponent<Button>(); b && !b->isInteractable()) return;
  if (handlerTarget(hitTest(at), PointerEventType::Click) == click)
    deliver(click, {PointerEventType::Click, at, at, {0.f, 0.f}, 0, &widget});
}

void UiSystem::onFrameStart() {
  // Changes are replayed in the order given, so a press and release within one frame still make a
  // full click.
  for (const PointerChange& ch : Input::of(engine_).pointerChanges()) {
    switch (ch.action) {
      case PointerAction::Down:
        pointerDown(ch.position, ch.button);
        break;
      case PointerAction::Move:
        pointerMove(ch.position);
        break;
      case PointerAction::Up:
        pointerUp(ch.position, ch.button);
        break;
    }
  }
}

SceneObject* UiSystem::findByPath(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // "Canvas/Panel/ok" splits into the root name "Canvas" and the rest "Panel/ok"; a path without a
  // slash names a root itself.
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (Scene* s : engine_.loadedScenes())
    for (const auto& root : s->roots()) {
      // Roots may share a name, so a failed descent moves on to the next match instead of ending
      // the search.
      if (root->name() != first || root->isPendingDestroy()) continue;
      if (rest.empty()) return root.get();
      if (SceneObject* o = root->findDescendant(rest)) return o;
    }
  return nullptr;
}

// Skips the hit test, so a widget covered by another or lying off the screen can be clicked too.
bool UiSystem::clickObject(SceneObject& obj) {
  if (!obj.activeInHierarchy()) {
    log::warn("Cannot click ", obj.path(), ": it is not active");
    return false;
  }
  SceneObject* target = handlerTarget(&obj, PointerEventType::Click);
  if (!target) {
    log::warn("Cannot click ", obj.path(), ": nothing there takes a click");
    return false;
  }
  // Checked here so that the caller gets false and a reason instead of a click reported as done.
  if (Button* b = target->getComponent<Button>(); b && !b->isInteractable()) {
    log::warn("Cannot click ", obj.path(), ": the button is not interactable");
    return false;
  }
  log::info("Click ", obj.path());
  Vec2 at{0.f, 0.f};
  if (UiRect* r = obj.getComponent<UiRect>()) at = r->canvasRect().center();
  // The handler may be an ancestor; the event still names the given object as the one hit.
  deliver(target, {PointerEventType::Click, at, at, {0.f, 0.f}, 0, &obj});
  return true;
}

bool UiSystem::clickPath(std::string_view path) {
  SceneObject* o = findByPath(path);
  if (!o) {
    log::warn("Cannot click ", path, ": no such object");
    return false;
  }
  return clickObject(*o);
}

bool UiSystem::tapLink(std::string_view path, const std::string& linkName) {
  SceneObject* o = findByPath(path);
  LinkText* links = o ? o->getComponent<LinkText>() : nullptr;
  // A missing object leaves links null, so the second test never dereferences a null object.
  if (!links || !o->activeInHierarchy()) {
    log::warn("Cannot tap link ", linkName, " of ", path, ": no active link text there");
    return false;
  }
  if (!links->tapLink(linkName)) {
    log::warn("Cannot tap link ", linkName, " of ", path, ": the label has no such link");
    return false;
  }
  log::info("Tap link ", linkName, " of ", path);
  return true;
}

bool UiSystem::clickNamed(SceneObject& parent, std::string_view name) {
  SceneObject* o = parent.findDescendant(name);
  if (!o) {
    log::warn("Cannot click ", name, " under ", parent.path(), ": no such object");
    return false;
  }
  return clickObject(*o);
}

bool UiSystem::clickAt(const Canvas& canvas, Vec2 point) {
  // Canvases cover the screen, so a canvas point is a screen point.
  Press saved = press_;
  // Any press in progress is set aside, since pointerDown() would refuse a second one, and is put
  // back afterwards.
  press_ = Press{};
  // Looked up before the press, because the handlers may hide or destroy the widget.
  SceneObject* target = handlerTarget(hitTest(point), PointerEventType::Click);
  pointerDown(point);
  pointerUp(point);
  press_ = saved;
  return target != nullptr;
}

nlohmann::json UiSystem::dump() const {
  nlohmann::json out = nlohmann::json::object();
  out["screen"] = {screenW_, screenH_};
  // Every canvas, hidden ones too (a closed pop-up is a hidden canvas), in drawing order.
  std::vector<Canvas*> all;
  for (Scene* s : engine_.loadedScenes())
    for (SceneObject* o : s->allObjects())
      if (Canvas* c = o->getComponent<Canvas>(); c && !o->isPendingDestroy() && !nestedCanvas(*o))
        all.push_back(c);
  // The same order as canvases(), so hidden canvases appear where they would be drawn.
  std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->object().creationSeq() < b->object().creationSeq();
  });
  nlohmann::json list = nlohmann::json::array();
  // The visible canvases' panels by canvas path, for lookups by JSON pointer.
  nlohmann::json byPath = nlohmann::json::object();
  for (Canvas* c : all) {
    bool visible = c->object().activeInHierarchy();
    // Made an array at once, so a canvas with no visible panels is written as an empty list rather
    // than null.
    nlohmann::json panels = nlohmann::json::array();
    if (visible)
      for (const auto& ch : c->object().children())
        if (ch->activeInHierarchy() && !ch->isPendingDestroy()) panels.push_back(ch->name());
    list.push_back({{"canvas", c->object().path()},
                    {"scene", c->object().scene().name()},
                    {"persistent", c->object().scene().isPersistent()},
                    {"visible", visible},
                    {"sortOrder", c->sortOrder},
                    {"scaleFactor", c->scaleFactor()},
                    {"visiblePanels", panels}});
    if (visible) byPath[c->object().path()] = panels;
  }
  out["canvases"] = list;
  out["visible"] = byPath;
  return out;
}

}  // namespace sp
