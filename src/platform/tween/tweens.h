#pragma once
// Everything of the tween module.
#include "platform/tween/ease.h"
#include "platform/tween/targets.h"
#include "platform/tween/tween.h"
