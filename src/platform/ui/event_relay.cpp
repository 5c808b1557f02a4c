/*
 * Keeps a list of callbacks tagged by event kind and runs those that match, in the order they were
 * added.
 */
#include "platform/ui/event_relay.h"

namespace sp {

const char* pointerEventName(PointerEventType type) {
  switch (type) {
    case PointerEventType::Down:
      return "down";
    case PointerEventType::Up:
      return "up";
    case PointerEventType::Click:
      return "click";
    case PointerEventType::BeginDrag:
      return "begin drag";
    case PointerEventType::Drag:
      return "drag";
    case PointerEventType::EndDrag:
      return "end drag";
  }
  // Reached only by a value outside the enum.
  return "?";
}

void EventRelay::addEntry(PointerEventType type, std::function<void(const PointerEvent&)> fn) {
  entries_.push_back({type, std::move(fn)});
}

// An entry with an empty function still claims its kind, though onPointer then skips it.
bool EventRelay::handlesPointer(PointerEventType t) const {
  for (const Entry& e : entries_)
    if (e.type == t) return true;
  return false;
}

void EventRelay::onPointer(const PointerEvent& ev) {
  // Entries added by an entry wait for the next event.
  std::vector<Entry> snapshot = entries_;
  for (const Entry& e : snapshot)
    if (e.type == ev.type && e.fn) e.fn(ev);
}

}  // namespace sp
