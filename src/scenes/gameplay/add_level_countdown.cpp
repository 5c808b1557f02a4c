// The level countdown under the score on the playing HUD (it stops with every other screen),
// clear of the minimap. The missions piece starts it from the missions file; a level without
// missions (the arena) from its builder.
#include "level/manager/time_script.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/gameplay/hud_widgets.h"

namespace scenes::gameplay {

void addLevelCountdown(GameplayContext& ctx, float seconds) {
  sp::SceneObject* hudPanel = ctx.gameplayPanel;
  if (!hudPanel) {
    sp::log::warn("Level countdown: no playing HUD; the level runs without one");
    return;
  }
  auto& clockObj = hudPanel->createChild("TimeScript");
  auto& clock = clockObj.addComponent<TimeScript>();
  clock.startTime = seconds;
  clock.timerText = &hud::label(clockObj, "timeLeftText", TimeScript::display(seconds),
                                {0.f, 112.f}, {140.f, 40.f}, 30, sp::Vec4(1.f, 0.82f, 0.2f, 1.f));
}

}  // namespace scenes::gameplay
