#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// The in-level screen requests.
enum class UIState : std::int32_t {
  pause = 0,
  gamePlay = 1,
  levelComplete = 2,
  levelFail = 3,
  rewardedVideo = 4,
  resume = 5,
  levelCompleteVideoPanel = 6,
  rateUS = 7,
};
