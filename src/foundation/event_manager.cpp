/*
 * Routes named events through one cached manager component. Subscribing and triggering may search
 * the scene for it, while removal uses only the cached reference, so a listener being torn down
 * neither starts a search nor logs an error.
 */
#include "foundation/event_manager.h"

EventManager::State& EventManager::state() {
  static sp::PerEngine<State> s;
  return s.get();
}

EventManager* EventManager::instance() {
  auto& s = state();
  if (EventManager* m = s.eventManager.get()) return m;
  s.eventManager = sp::engine().findObjectOfType<EventManager>();
  EventManager* m = s.eventManager.get();
  if (!m) {
    sp::log::error(kMissingText);
    return nullptr;
  }
  // Created before the manager is handed out, which lets StartListening and TriggerEvent use the
  // map without a null check.
  if (!m->eventDictionary)
    m->eventDictionary = std::make_unique<std::map<std::string, NamedEvent>>();
  return m;
}

int EventManager::StartListening(const std::string& eventName, std::function<void()> fn,
                                 const sp::Tracked* owner) {
  // Indexing creates the event for its first listener; TriggerEvent uses find instead, so raising
  // an unknown name adds no entry.
  if (EventManager* m = instance())
    return (*m->eventDictionary)[eventName].add(std::move(fn), owner);
  // Without a manager the listener is dropped and the id is 0.
  return 0;
}

EventManager::NamedEvent* EventManager::storedEvent(const std::string& eventName) {
  EventManager* m = state().eventManager.get();
  if (!m || !m->eventDictionary) return nullptr;
  auto it = m->eventDictionary->find(eventName);
  return it == m->eventDictionary->end() ? nullptr : &it->second;
}

void EventManager::StopListening(const std::string& eventName, int listenerId) {
  if (NamedEvent* e = storedEvent(eventName)) e->remove(listenerId);
}

void EventManager::TriggerEvent(const std::string& eventName) {
  EventManager* m = instance();
  if (!m) return;
  auto it = m->eventDictionary->find(eventName);
  if (it == m->eventDictionary->end()) return;
  it->second.raise();
}
