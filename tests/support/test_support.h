#pragma once
// Shared test fixture: an engine on a fresh temporary persistent folder, quiet on stderr.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace sptest {

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string sourceDataDir();

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes (or remakes, keeping the persistent folder) the engine.
  sp::Engine& makeEngine(sp::EngineConfig config = {});
  // A scene named "Test" with the given builder, loaded now.
  sp::Scene& loadTestScene(std::function<void(sp::Scene&)> builder = {});

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<sp::Engine> engine;
  std::unique_ptr<sp::LogCapture> log;
};

}  // namespace sptest
