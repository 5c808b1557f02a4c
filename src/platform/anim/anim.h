#pragma once
// Animation: controllers (state machines), clip players and timelines.
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/timeline_player.h"
