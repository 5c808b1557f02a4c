#pragma once
// The shipped level for benchmarks: the first scene's root objects, then "Gameplay" on the
// shipped city, one second in. Frame time 0.02 s, so each frame runs exactly one physics step.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "scenes/scene_list.h"

namespace benchsupport {

struct ShippedLevel {
  std::filesystem::path dir;
  std::unique_ptr<sp::Engine> engine;

  // `beforeLevel` runs after the first scene, before "Gameplay" loads (to pick a level).
  // `dataDir`: another data folder (a changed copy of the shipped one).
  explicit ShippedLevel(const std::string& name, const std::function<void()>& beforeLevel = {},
                        const std::string& dataDir = "") {
    dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    sp::EngineConfig cfg;
    cfg.frameDt = 0.02f;
    cfg.seed = 5;
    cfg.persistentDir = dir.string();
    cfg.dataDir = dataDir;
    engine = std::make_unique<sp::Engine>(cfg);
    sp::Log::setEchoToStderr(false);
    engine->addToBuildList("Root", scenes::addRootObjects);
    engine->loadSceneNow("Root");
    engine->runFrames(2);
    scenes::registerGameScenes(*engine);
    if (beforeLevel) beforeLevel();
    engine->loadSceneNow(scenes::kGameplayScene);
    engine->runGameSeconds(1.0);
  }
  ~ShippedLevel() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

}  // namespace benchsupport
