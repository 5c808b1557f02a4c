#pragma once
// The game's message names, each with its argument's type (platform/core/message_name.h).
// Receivers register with onMessage(msg::X, fn), senders use sp::send(object, msg::X, arg).
//
// "TakeDamage" carries two argument types: whole points for the health systems (people, the
// soldiers and mechs, the player's car and bike, the enemy cars) and a fractional amount for
// the enemies' bodies (cut meshes, destructible cars). Each has its name here, so each send
// and each receiver says which; a receiver that only notes the hit takes any.
#include "platform/core/message_name.h"
#include "platform/math/math.h"

namespace sp {
class Transform;
}

namespace msg {

inline constexpr sp::MessageName<int> TakeDamage{"TakeDamage"};
inline constexpr sp::MessageName<float> TakeDamageAmount{"TakeDamage"};
inline constexpr sp::MessageName<void> AnyDamage{"TakeDamage"};
inline constexpr sp::MessageName<int> ApplyDamage{"ApplyDamage"};
// A bullet's direction, from the launchers' hits on breakable street props.
inline constexpr sp::MessageName<sp::Vec3> HitByBullet{"hitByBullet"};
inline constexpr sp::MessageName<sp::Transform*> SetHomingTarget{"SetHomingTarget"};
// Animation events of the robot's and the flying vehicle's clips.
inline constexpr sp::MessageName<> ShootDuringAnimation{"ShootDuringAnimation"};
inline constexpr sp::MessageName<> DisableFireBallShooting{"DisableFireBallShooting"};
inline constexpr sp::MessageName<> DisableAnimator{"DisableAnimator"};

}  // namespace msg
