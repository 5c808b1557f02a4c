#pragma once
// The benchmark city: 20 × 20 blocks of 10 × 10 m (heights 6 to 20 m) on a ground plane,
// with 10 m streets between them, 400 × 400 m in all.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace benchcity {

constexpr int kBlocksPerSide = 20;
constexpr float kPitch = 20.f;  // block + street
constexpr float kBlock = 10.f;
constexpr float kHalfCity = kBlocksPerSide * kPitch * 0.5f;

inline float blockHeight(int i, int k) {
  return 6.f + static_cast<float>((i * 7 + k * 13) % 15);
}

// A point in the middle of a street crossing.
inline sp::Vec3 crossing(int i, int k, float y = 0.f) {
  return {-kHalfCity + i * kPitch, y, -kHalfCity + k * kPitch};
}

inline void buildCity(sp::Scene& s) {
  auto& ground = s.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<sp::BoxCollider>(sp::Vec3(kHalfCity * 2 + 40, 1, kHalfCity * 2 + 40));
  for (int i = 0; i < kBlocksPerSide; ++i)
    for (int k = 0; k < kBlocksPerSide; ++k) {
      float h = blockHeight(i, k);
      auto& b = s.createObject("Block");
      b.transform().setPosition(
          {-kHalfCity + (i + 0.5f) * kPitch, h * 0.5f, -kHalfCity + (k + 0.5f) * kPitch});
      b.addComponent<sp::BoxCollider>(sp::Vec3(kBlock, h, kBlock));
    }
}

inline std::unique_ptr<sp::Engine> makeEngine(const char* name) {
  sp::Log::setEchoToStderr(false);
  sp::EngineConfig cfg;
  cfg.persistentDir = (std::filesystem::temp_directory_path() / name).string();
  cfg.loadSettingsFile = false;
  return std::make_unique<sp::Engine>(cfg);
}

}  // namespace benchcity
