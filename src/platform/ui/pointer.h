#pragma once
// Pointer events as widgets receive them. The widget layer finds the topmost widget that takes
// touches under the pointer and hands each kind of event to the nearest object, from that
// widget up through its parents, that has a handler for that kind.
#include "platform/core/engine.h"

namespace sp {

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag };

const char* pointerEventName(PointerEventType type);

struct PointerEvent {
  PointerEventType type = PointerEventType::Click;
  Vec2 position{0.f};       // canvas pixels
  Vec2 pressPosition{0.f};  // where the pointer went down
  Vec2 delta{0.f};          // movement since the last event of this press
  int button = 0;
  SceneObject* hit = nullptr;  // the widget the pointer hit
};

// Mixed into components that take pointer events.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool handlesPointer(PointerEventType type) const = 0;
  virtual void onPointer(const PointerEvent& event) = 0;
};

}  // namespace sp
