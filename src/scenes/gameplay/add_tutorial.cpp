// The first level's tutorial: "Transformer" (the transform button turns the robot into the
// car), "Drive" (the car's gas), then "fire" (the car's guns). The first OK of the objective
// pop-up in career level 1 starts it, on the first play only.
#include "career/global_game_manager.h"
#include "level/manager/local_game_manager.h"
#include "level/screens/objective_manager.h"
#include "level/tutorial/tutorial_manager.h"
#include "platform/packages/touch_controls.h"
#include "platform/ui/ui_rect.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/gameplay/hud_widgets.h"
#include "scenes/gameplay/mission_scene_parts.h"

namespace scenes::gameplay {

// While gas is held this reports the step complete on every update, not just on the first press,
// so ActionToComplete has to cope with repeated calls.
void GasHeldAction::onUpdate() {
  auto* gas = object().getComponent<sp::GasButton>();
  if (gas && gas->pressing)
    if (auto* s = step.get()) s->ActionToComplete();
}

namespace {

// Groups are searched in order and the first match wins; null groups are skipped. A null result
// means that the step is still made, only without a target, a hint or a trigger.
sp::SceneObject* findControl(const GameplayContext& ctx, const char* name) {
  for (sp::SceneObject* group : ctx.carControls)
    if (sp::SceneObject* o = group ? group->findDescendant(name) : nullptr) return o;
  return nullptr;
}

// A bright frame on the control's own edges, shown while its step runs: inside the control's
// rect, so no neighbouring button covers it, and it lets taps through to the control.
sp::SceneObject* hint(sp::SceneObject* control) {
  auto* rect = control ? control->getComponent<sp::UiRect>() : nullptr;
  if (!rect) return nullptr;
  const float w = rect->width, h = rect->height, t = 6.f;
  const sp::Vec4 yellow(1.f, 0.9f, 0.1f, 1.f);
  auto& frame = hud::panel(*control, "TutorialHint", {0.f, 0.f}, {w, h}, sp::Color::clear());
  const struct {
    const char* name;
    sp::Vec2 at, size;
  } edges[] = {{"Top", {0.f, (h - t) * 0.5f}, {w, t}},
               {"Bottom", {0.f, (t - h) * 0.5f}, {w, t}},
               {"Left", {(t - w) * 0.5f, 0.f}, {t, h}},
               {"Right", {(w - t) * 0.5f, 0.f}, {t, h}}};
  for (const auto& e : edges)
    hud::panel(frame, e.name, e.at, e.size, yellow).getComponent<sp::Image>()->raycastTarget =
        false;
  frame.setActive(false);
  return &frame;
}

// Every step is a child of the manager's object and writes to the same text label. A null control
// leaves target unset and onOff empty, so the step is message only.
MiniTutorial& step(sp::SceneObject& parent, const char* name, const std::string& message,
                   sp::Text* text, sp::SceneObject* control) {
  auto& s = parent.createChild(name).addComponent<MiniTutorial>();
  s.tutorialName = name;
  s.messageToDisplay = message;
  s.disText = text;
  if (control) {
    s.target = control->getComponent<sp::Image>();
    if (sp::SceneObject* h = hint(control)) s.onOff.push_back(h);
  }
  return s;
}

}  // namespace

void addTutorial(GameplayContext& ctx) {
  auto& obj = ctx.scene.createObject("TutorialManager");
  auto& manager = obj.addComponent<TutorialManager>();
  obj.addComponent<MasterMiniTutorail>();
  manager.isPlayingSequence = true;
  manager.canvas = ctx.hudCanvas;
  manager.mainHub = ctx.gameplayPanel;

  sp::Text* text = nullptr;
  if (ctx.gameplayPanel) {
    // Under the score and the countdown, over the player's form.
    text = &hud::label(*ctx.gameplayPanel, "TutorialText", "", {0.f, 60.f}, {700.f, 50.f}, 30,
                       sp::Vec4(1.f, 0.9f, 0.2f, 1.f));
    // Hidden from the start, so no empty label shows before a step runs.
    text->object().setActive(false);
  }
  sp::SceneObject* transform = ctx.levelManager ? ctx.levelManager->transformButton.get() : nullptr;
  sp::SceneObject* gas = findControl(ctx, "GasButton");
  sp::SceneObject* guns = findControl(ctx, "CarFireButton");

  auto& transformer =
      step(obj, MiniTutorial::kTransformer, "Tap T to turn into the police car.", text, transform);
  auto& drive = step(obj, "Drive", "Hold GAS to drive.", text, gas);
  auto& fire = step(obj, "Fire", "Hold GUNS to fire.", text, guns);
  // Only these two steps form the sequence; the fire step is handed over in its own field, as are
  // the four steps below that have no control.
  manager.seq = {&transformer, &drive};
  manager.fire = &fire;
  manager.jump = &step(obj, "Jump", "Tap JUMP to jump.", text, nullptr);
  manager.joystick = &step(obj, "Joystick", "Move with the stick.", text, nullptr);
  manager.aim = &step(obj, "Aim", "Drag to aim.", text, nullptr);
  manager.panCamera = &step(obj, "PanCamera", "Drag to look around.", text, nullptr);

  // The listeners sit on the buttons and may be called much later, so they hold Refs and test them
  // before use instead of keeping references to the steps.
  sp::Ref<MiniTutorial> t(&transformer), f(&fire);
  if (auto* b = transform ? transform->getComponent<sp::Button>() : nullptr)
    b->addListener([t] {
      if (auto* s = t.get()) s->ActionToComplete();
    });
  if (gas) gas->getOrAddComponent<GasHeldAction>().step = &drive;
  if (auto* b = guns ? guns->getComponent<sp::FireButton>() : nullptr)
    b->onPress.add([f] {
      if (auto* s = f.get()) s->ActionToComplete();
    });

  // The first OK in career level 1 starts the tutorial.
  sp::Button* ok = ctx.objective ? ctx.objective->objectiveOKButton.get() : nullptr;
  if (!ok) return;
  // The flag is shared so that it outlives this function and stays common to all copies of the
  // listener. It is cleared before the mode and level are checked, so the first OK uses it up in
  // whatever level it comes.
  auto first = std::make_shared<bool>(true);
  ok->addListener([first] {
    if (!*first) return;
    *first = false;
    auto* root = GlobalGameManager::Instance();
    // Level numbers count from zero: career level 1 is number 0.
    if (!root || root->GetCurrentMode() != 0 || root->GetCurrentLevelNum() != 0) return;
    if (auto* l = LocalGameManager::instance()) l->StartTutorial();
  });
}

}  // namespace scenes::gameplay
