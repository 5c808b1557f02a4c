#pragma once
// Our own stand-ins for the ready-made packages the game configures.
#include "platform/packages/bike.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/car_tuning.h"
#include "platform/packages/character.h"
#include "platform/packages/creature_ai.h"
#include "platform/packages/daily_rewards.h"
#include "platform/packages/damage.h"
#include "platform/packages/launcher.h"
#include "platform/packages/minimap.h"
#include "platform/packages/touch_controls.h"
#include "platform/packages/traffic.h"
