#pragma once
// The kinds of mission group. The value names are also the mission-type texts handed to the
// concrete missions and to the enemy container.
#include <cstdint>
#include <string>

enum class MissionName : std::int32_t {
  Enemies = 0,
  Chase = 1,
  MissionReach = 2,
  MissionCapture = 3
};

inline const char* missionNameText(MissionName n) {
  switch (n) {
    case MissionName::Enemies:
      return "Enemies";
    case MissionName::Chase:
      return "Chase";
    case MissionName::MissionReach:
      return "MissionReach";
    case MissionName::MissionCapture:
      return "MissionCapture";
  }
  return "Enemies";
}
