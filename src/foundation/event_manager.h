#pragma once
// A scene-wide registry of named events without arguments, and small designer-wired holders.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/singleton.h"
#include "platform/core/engine.h"

class EventManager : public sp::Component {
  SP_COMPONENT(EventManager)
 public:
  using NamedEvent = sp::Event<>;

  static constexpr const char* kMissingText =
      "There needs to be one active EventManger script on a GameObject in your scene.";

  // The one active EventManager of the loaded scenes, found on first use; logs when none.
  static EventManager* instance();

  template <class C>
  static void StartListening(const std::string& eventName, C* target, void (C::*fn)()) {
    if (EventManager* m = instance()) (*m->eventDictionary)[eventName].add(target, fn);
  }
  static int StartListening(const std::string& eventName, std::function<void()> fn,
                            const sp::Tracked* owner = nullptr);

  // Never searches: before a manager was found, this does nothing.
  template <class C>
  static void StopListening(const std::string& eventName, C* target, void (C::*fn)()) {
    if (NamedEvent* e = storedEvent(eventName)) e->remove(target, fn);
  }
  static void StopListening(const std::string& eventName, int listenerId);

  static void TriggerEvent(const std::string& eventName);

  std::unique_ptr<std::map<std::string, NamedEvent>> eventDictionary;

 private:
  static NamedEvent* storedEvent(const std::string& eventName);
  struct State {
    sp::Ref<EventManager> eventManager;
  };
  static State& state();
};

// Fifteen designer-bindable events; nothing in the game raises them.
class EventManagerSingleton : public ComponentSingletonPersistent<EventManagerSingleton> {
  SP_COMPONENT(EventManagerSingleton)
 public:
  sp::ActionList<> OnGameStarted;
  sp::ActionList<> OnGameExited;
  sp::ActionList<> OnMainMenuStart;
  sp::ActionList<> OnAnyLevelStarted;
  sp::ActionList<int> OnLevelStarted;
  sp::ActionList<> OnAnyLevelCompleted;
  sp::ActionList<int> OnLevelCompleted;
  sp::ActionList<> OnLevelWon;
  sp::ActionList<> OnLevelLose;
  sp::ActionList<> OnTutorialStarted;
  sp::ActionList<> OnTutorialCompleted;
  sp::ActionList<> OnAdShown;
  sp::ActionList<> OnRewardedAdShown;
  sp::ActionList<> OnRewardedAdAvailable;
  sp::ActionList<> OnRewardedAdCompletelyWatched;
};

class EventManagerMervo : public sp::Component {
  SP_COMPONENT(EventManagerMervo)
 public:
  sp::ActionList<float> genericHealthReducedEvent;
};

// Runs `start` when the object starts, `onEnable` and `onDisable` at each change.
class OnEvent : public sp::Component {
  SP_COMPONENT(OnEvent)
 public:
  sp::ActionList<> start;
  sp::ActionList<> onEnable;
  sp::ActionList<> onDisable;

  void onStart() override { start.invoke(); }
  void onEnabled() override { onEnable.invoke(); }
  void onDisabled() override { onDisable.invoke(); }
};

class EnableDisableHelper : public sp::Component {
  SP_COMPONENT(EnableDisableHelper)
 public:
  sp::ActionList<> EnableWorks;
  sp::ActionList<> DisableWorks;

  void onEnabled() override { EnableWorks.invoke(); }
  void onDisabled() override { DisableWorks.invoke(); }
};
