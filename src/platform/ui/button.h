#pragma once
// A button: runs its click listeners when clicked while interactable.
#include <functional>

#include "platform/ui/pointer.h"

namespace sp {

class Button : public Component, public PointerHandler {
  SP_COMPONENT(Button)
 public:
  // Click listeners; the scene builder wires them, game code adds or clears them at run time.
  ActionList<> onClick;
  bool interactable = true;

  void addListener(std::function<void()> fn) { onClick.add(std::move(fn), this); }
  void removeAllListeners() { onClick.clear(); }
  // Interactable itself and under no non-interactable group.
  bool isInteractable() const;
  // Runs the listeners when active and interactable; false when it did not run.
  virtual bool click();

  bool handlesPointer(PointerEventType t) const override { return t == PointerEventType::Click; }
  void onPointer(const PointerEvent& e) override;
};

}  // namespace sp
