#pragma once
// Turns reaching a place into scene actions: a "Player" object entering the trigger runs them.
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

class TutorialCompletionScript : public sp::Component {
  SP_COMPONENT(TutorialCompletionScript)
 public:
  sp::ActionList<> OnEnterEvent;

  void onTriggerBegin(sp::Collider& other) override {
    auto* body = other.attachedRigidbody();
    const bool player =
        other.object().compareTag("Player") || (body && body->object().compareTag("Player"));
    if (player) OnEnterEvent.invoke();
  }
};
