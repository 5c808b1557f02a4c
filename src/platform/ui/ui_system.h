#pragma once
// The widget layer of an engine: the screen size, pointer routing from the input to the widgets,
// automation clicks, the draw list the renderer reads and the "ui" section of --dump-state.
//
// Order: canvases by sort order (ties by creation), and within a canvas parents before
// children, siblings in order. The last drawn is the first hit.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/color.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_rect.h"

namespace sp {

class Canvas;
class Graphic;

// One widget to draw, in drawing order.
struct UiDrawItem {
  enum class Kind { Image, RawImage, Text };
  Kind kind;
  const Canvas* canvas;
  const Graphic* graphic;  // Image, RawImage or Text (dynamic_cast by kind)
  PixelRect rect;          // canvas pixels
  float rotationDegrees;
  Vec4 color;  // alpha already multiplied by the opacity groups above
  // Inside a scroll view: drawn only within its viewport (canvas pixels).
  bool clipped = false;
  PixelRect clip{};
};

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  static UiSystem& of(Engine& engine) {
    if (auto* s = engine.system<UiSystem>()) return *s;
    return engine.addSystem<UiSystem>(engine);
  }

  // The screen every canvas covers, pixels (settings "ui.screenWidth", "ui.screenHeight").
  float screenWidth() const { return screenW_; }
  float screenHeight() const { return screenH_; }
  // A new size scales the canvases that follow the screen, and with them the places of the
  // widgets laid out in reference units under them (their sizes follow by themselves), so a
  // canvas built before the window took its size reads as one built after.
  void setScreenSize(float w, float h);

  // Pointer movement beyond this many pixels starts a drag.
  float dragThreshold = 10.f;
  // Text metrics for finding the character under a tap (rich-text links). Labels are laid out
  // word by word, wrapped at the rectangle's width, aligned as the label says, one line per
  // font size × lineHeight. Widths come from measureText when a renderer sets it (pixel font
  // size, text → width in pixels); otherwise every character advances glyphAdvance × size.
  float glyphAdvance = 0.55f;
  float lineHeight = 1.15f;
  std::function<float(float pixelSize, std::string_view text)> measureText;
  float measure(float pixelSize, std::string_view text) const;

  // Live canvases in drawing order.
  std::vector<Canvas*> canvases() const;
  // Widgets in drawing order (what the renderer draws).
  std::vector<UiDrawItem> drawList() const;
  // The topmost widget taking touches under a screen point, or null.
  SceneObject* hitTest(Vec2 point) const;
  // False when a scroll view above `o` has `point` outside its viewport.
  static bool clipContains(const SceneObject& o, Vec2 point);

  // ---- Pointer routing (the input feeds this every frame; tests may call it directly) ----
  void pointerDown(Vec2 point, int button = 0);
  void pointerMove(Vec2 point);
  void pointerUp(Vec2 point, int button = 0);

  // ---- Automation ----
  // A click on the object at a path of object names from a root ("Canvas/Panel/ok"), as a
  // player's tap on it would: the nearest click handler at or above it gets the click when the
  // object is active. False (and a log line) when it cannot be clicked.
  bool clickPath(std::string_view path);
  // The same for a descendant named `name` under `parent` (a "/" path works too).
  bool clickNamed(SceneObject& parent, std::string_view name);
  bool clickObject(SceneObject& obj);
  // A press and release at a canvas point (canvas pixels), through the hit test.
  bool clickAt(const Canvas& canvas, Vec2 point);
  // Taps the named rich-text link of the label at a path (false and a log line when the
  // label is missing, hidden or has no such link).
  bool tapLink(std::string_view path, const std::string& linkName);
  // An object by a path of names from any root of the loaded scenes (inactive included).
  SceneObject* findByPath(std::string_view path) const;

  // A press of a widget by a key or a pad button, as a finger of its own beside the pointer
  // (keys held together, fire and boost, each hold their widget): down reaches the widget's
  // press handler; up its release and, while a tap there would still land on it, its click.
  void keyPress(SceneObject& widget, bool down);

  void onFrameStart() override;

 private:
  struct Press {
    bool down = false;
    Vec2 pressPos{0.f}, lastPos{0.f};
    bool dragging = false;
    Ref<SceneObject> hit, downTarget, clickTarget, dragTarget;
  };
  SceneObject* handlerTarget(SceneObject* from, PointerEventType type) const;
  void deliver(SceneObject* target, PointerEvent e);
  nlohmann::json dump() const;

  Engine& engine_;
  float screenW_ = 1280.f, screenH_ = 720.f;
  Press press_;
};

}  // namespace sp
