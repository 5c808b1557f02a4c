#include "scenes/gameplay/form_watch_camera.h"

#include <cmath>

#include "forms/player_manager.h"
#include "forms/player_state_manager.h"

namespace scenes::gameplay {

// The order decides: an active transformation robot wins, then the state manager's active player,
// then the player manager's current one. With none of them the result is null and the camera stays
// where it is.
sp::Transform* FormWatchCamera::watched() const {
  PlayerManager* pm = PlayerManager::instance();
  if (pm && pm->transformationRobot && pm->transformationRobot->activeInHierarchy())
    return &pm->transformationRobot->transform();
  if (PlayerStateManager* psm = PlayerStateManager::Instance();
      psm && psm->currentPlayer && psm->currentPlayer->activeInHierarchy())
    return &psm->currentPlayer->transform();
  return pm ? pm->currentPlayer.get() : nullptr;
}

void FormWatchCamera::onPostUpdate() {
  sp::Transform* t = watched();
  if (!t) return;
  sp::Vec3 back = t->forward();
  back.y = 0.f;
  // Only the heading counts, so a pitching form does not swing the camera up or down. A form
  // pointing straight up leaves no heading, and kForward replaces it to avoid normalizing a zero
  // vector.
  back = glm::length(back) > 1e-4f ? glm::normalize(back) : sp::math::kForward;
  sp::Vec3 wanted = t->position() - back * distance + sp::math::kUp * height;
  float dt = engine().time().deltaTime();
  // The exponential makes the easing independent of frame rate: at sharpness 5 and a step of 0.02
  // s it covers 1 - e^-0.1, about 9.5% of the gap. The first placement jumps straight to the goal.
  sp::Vec3 pos = placed_ ? sp::math::lerp(transform().position(), wanted,
                                          1.f - std::exp(-followSharpness * dt))
                         : wanted;
  placed_ = true;
  transform().setPosition(pos);
  transform().lookAt(t->position() + sp::math::kUp * 1.2f);
}

}  // namespace scenes::gameplay
