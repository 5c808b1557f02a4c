#pragma once
// Hands pointer events on this widget to entries added at run time (one list per kind).
#include <functional>
#include <vector>

#include "platform/ui/pointer.h"

namespace sp {

class EventRelay : public Component, public PointerHandler {
  SP_COMPONENT(EventRelay)
 public:
  void addEntry(PointerEventType type, std::function<void(const PointerEvent&)> fn);
  void clearEntries() { entries_.clear(); }
  int entryCount() const { return static_cast<int>(entries_.size()); }

  bool handlesPointer(PointerEventType t) const override;
  void onPointer(const PointerEvent& e) override;

 private:
  struct Entry {
    PointerEventType type;
    std::function<void(const PointerEvent&)> fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace sp
