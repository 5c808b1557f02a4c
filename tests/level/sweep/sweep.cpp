#include "sweep.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/gfx/camera.h"
#include "platform/input/input.h"
#include "platform/packages/launcher.h"
#include "platform/packages/touch_controls.h"
#include "platform/services/service_hub.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/opacity_group.h"
#include "platform/ui/pointer.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_system.h"

namespace sweep {

namespace {

bool pressable(const sp::SceneObject& o, std::string& kind) {
  if (o.getComponent<sp::FireButton>() || o.getComponent<sp::GasButton>()) {
    kind = "hold";
    return true;
  }
  if (o.getComponent<sp::TouchJoystick>() || o.getComponent<sp::PlaneStick>() ||
      o.getComponent<sp::AimPadArea>()) {
    kind = "drag";
    return true;
  }
  if (auto* b = o.getComponent<sp::Button>()) {
    kind = "tap";
    return b->isInteractable();
  }
  return false;
}

bool visible(const sp::SceneObject& o) {
  if (!o.activeInHierarchy() || sp::OpacityGroup::alphaAt(o) <= 0.f) return false;
  auto* g = o.getComponent<sp::Graphic>();
  return !g || g->effectiveAlpha() > 0.f;
}

std::string rounded(float v, float step) {
  return std::to_string(static_cast<long>(std::lround(v / step)));
}

bool intersects(const sp::PixelRect& a, const sp::PixelRect& b, float margin = 1.f) {
  return a.x + margin < b.x + b.width && b.x + margin < a.x + a.width &&
         a.y + margin < b.y + b.height && b.y + margin < a.y + a.height;
}

bool isAncestor(const sp::SceneObject* a, const sp::SceneObject* b) {
  for (const sp::SceneObject* o = b; o; o = o->parent())
    if (o == a) return true;
  return false;
}

void frames(sp::Engine& e, double seconds) {
  const int n = static_cast<int>(std::ceil(seconds * 60.0));
  e.runFrames(n);
}

}  // namespace

std::vector<Widget> liveWidgets(sp::Engine& engine) {
  std::vector<Widget> out;
  auto& ui = sp::UiSystem::of(engine);
  for (sp::UiRect* r : engine.findObjectsOfType<sp::UiRect>()) {
    sp::SceneObject& o = r->object();
    std::string kind;
    if (!visible(o) || !pressable(o, kind) || !sp::OpacityGroup::interactableAt(o)) continue;
    const sp::PixelRect rect = r->canvasRect();
    if (rect.width <= 0.f || rect.height <= 0.f) continue;
    // A tap at the centre must reach it: a covered widget is the layout check's to report.
    bool reached = false;
    for (sp::SceneObject* h = ui.hitTest(rect.center()); h && !reached; h = h->parent())
      reached = h == &o;
    if (reached) out.push_back({o.path(), kind});
  }
  std::sort(out.begin(), out.end(),
            [](const Widget& a, const Widget& b) { return a.path < b.path; });
  return out;
}

Signature observe(sp::Engine& engine) {
  Signature s;
  for (sp::UiRect* r : engine.findObjectsOfType<sp::UiRect>()) {
    sp::SceneObject& o = r->object();
    if (!visible(o)) continue;
    s["shown " + o.path()] = "1";
    if (auto* t = o.getComponent<sp::Text>()) s["text " + o.path()] = t->text();
    if (auto* img = o.getComponent<sp::Image>(); img && img->fillAmount() < 0.999f)
      s["fill " + o.path()] = rounded(img->fillAmount(), 0.01f);
  }
  s["scene"] = engine.activeScene() ? engine.activeScene()->name() : "";
  s["timeScale"] = rounded(engine.time().timeScale(), 0.01f);
  auto ads = sp::ServiceHub::of(engine).advertising().dump();
  s["adRequests"] = std::to_string(ads.value("requests", nlohmann::json::array()).size());
  // Where the drawing camera looks (to 5 degrees) and stands (to 1 m): a follow camera that
  // looks along the road keeps its angles while its car drives straight on.
  if (sp::Camera* cam = sp::Camera::main(engine)) {
    sp::Vec3 e = cam->transform().eulerAngles();
    sp::Vec3 p = cam->transform().position();
    s["camera"] = cam->object().name() + " " + rounded(e.x, 5.f) + "," + rounded(e.y, 5.f) +
                  " at " + rounded(p.x, 1.f) + "," + rounded(p.y, 1.f) + "," + rounded(p.z, 1.f);
  }
  if (extraObservations) extraObservations(engine, s);
  return s;
}

std::set<std::string> changed(const Signature& before, const Signature& after,
                              const std::set<std::string>& ignore) {
  std::set<std::string> out;
  for (const auto& [k, v] : before) {
    auto it = after.find(k);
    if ((it == after.end() || it->second != v) && !ignore.count(k)) out.insert(k);
  }
  for (const auto& [k, v] : after)
    if (!before.count(k) && !ignore.count(k)) out.insert(k);
  return out;
}

std::vector<Signature> pressAndObserve(sp::Engine& engine, const Widget& w) {
  auto& in = sp::Input::of(engine);
  sp::SceneObject* o = sp::UiSystem::of(engine).findByPath(w.path);
  if (!o) return {observe(engine)};
  const sp::Vec2 c = o->getComponent<sp::UiRect>()->canvasRect().center();
  in.pointerDownAt(c);
  engine.frame();
  if (w.kind == "tap") in.pointerUpAt(c);
  for (int i = 1; i <= 7; ++i) {
    if (w.kind == "drag") in.pointerMoveTo(c + sp::Vec2(0.f, 10.f * i));
    engine.frame();
  }
  std::vector<Signature> out;
  frames(engine, 0.3);
  out.push_back(observe(engine));
  frames(engine, 0.3);
  out.push_back(observe(engine));
  if (w.kind != "tap") in.pointerUpAt(w.kind == "drag" ? c + sp::Vec2(0.f, 70.f) : c);
  // A landing takes most of a second.
  frames(engine, 0.9);
  out.push_back(observe(engine));
  return out;
}

std::vector<Signature> waitAndObserve(sp::Engine& engine) {
  engine.runFrames(8);
  std::vector<Signature> out;
  frames(engine, 0.3);
  out.push_back(observe(engine));
  frames(engine, 0.3);
  out.push_back(observe(engine));
  frames(engine, 0.9);
  out.push_back(observe(engine));
  return out;
}

std::set<std::string> changed(const Signature& before, const std::vector<Signature>& samples,
                              const std::set<std::string>& ignore) {
  std::set<std::string> out;
  for (const Signature& s : samples) out.merge(changed(before, s, ignore));
  return out;
}

std::vector<std::string> layoutProblems(sp::Engine& engine,
                                        const std::set<std::pair<std::string, std::string>>& layers,
                                        const std::vector<const sp::SceneObject*>& titleBar) {
  std::vector<std::string> out;
  auto& ui = sp::UiSystem::of(engine);
  const float W = ui.screenWidth(), H = ui.screenHeight();
  struct Item {
    const sp::SceneObject* obj;
    const sp::Canvas* canvas;
    sp::PixelRect rect;
    bool label;
  };
  std::vector<Item> items;
  for (sp::UiRect* r : engine.findObjectsOfType<sp::UiRect>()) {
    const sp::SceneObject& o = r->object();
    if (!visible(o)) continue;
    std::string kind;
    auto* t = o.getComponent<sp::Text>();
    const bool label = t && !t->text().empty();
    if (!label && !pressable(o, kind)) continue;
    items.push_back({&o, r->rootCanvas(), r->canvasRect(), label});
  }
  // A pair is a layer when the list names the two (or one of them, or an ancestor, with "*").
  auto over = [&](const sp::SceneObject* o) {
    for (; o; o = o->parent())
      if (layers.count({o->name(), "*"})) return true;
    return false;
  };
  auto layer = [&](const Item& a, const Item& b) {
    return layers.count({a.obj->name(), b.obj->name()}) ||
           layers.count({b.obj->name(), a.obj->name()}) || over(a.obj) || over(b.obj);
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& a = items[i];
    const sp::PixelRect& r = a.rect;
    if (a.label &&
        (r.x < -0.5f || r.y < -0.5f || r.x + r.width > W + 0.5f || r.y + r.height > H + 0.5f))
      out.push_back("off screen: " + a.obj->path());
    // Neither a label nor a button of another canvas under the title bar.
    for (const sp::SceneObject* bar : titleBar) {
      if (!bar || !visible(*bar) || isAncestor(bar, a.obj)) continue;
      auto* br = bar->getComponent<sp::UiRect>();
      if (br && br->rootCanvas() != a.canvas && intersects(r, br->canvasRect()))
        out.push_back("under the title bar: " + a.obj->path());
    }
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const Item& b = items[j];
      if (a.canvas != b.canvas || isAncestor(a.obj, b.obj) || isAncestor(b.obj, a.obj)) continue;
      // A button's own caption sits on it.
      if (a.obj->parent() == b.obj || b.obj->parent() == a.obj) continue;
      if (intersects(a.rect, b.rect) && !layer(a, b))
        out.push_back("overlap: " + a.obj->path() + " and " + b.obj->path());
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace sweep
