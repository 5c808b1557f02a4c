#pragma once
// The level's score parts, filled by the level manager.
struct ScoreStruct {
  int killsScore = 0;
  int driftScore = 0;
  int flyScore = 0;
  int carsDestroyed = 0;
  int totalKmDriven = 0;

  // The kilometres count a tenth, truncated toward zero.
  int getTotalScore() const {
    long long total = static_cast<long long>(killsScore) + driftScore + flyScore + carsDestroyed +
                      totalKmDriven / 10;
    if (total > 2147483647LL) return 2147483647;
    if (total < -2147483648LL) return -2147483647 - 1;
    return static_cast<int>(total);
  }
};
