/*
 * Gives each test its own folder, log capture and engine, and takes them down again in a fixed
 * order. A remade engine gets the same folder, which lets a test imitate a second run.
 */
#include "test_support.h"

#include <cstdlib>
#include <filesystem>

#ifndef SP_TEST_DATA_DIR
#define SP_TEST_DATA_DIR "data"
#endif

namespace sptest {

TempDir::TempDir() {
  // mkdtemp replaces the X's in this very buffer and creates the folder.
  std::string tmpl = (std::filesystem::temp_directory_path() / "sp-test-XXXXXX").string();
  char* p = mkdtemp(tmpl.data());
  path_ = p ? p : tmpl;
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string sourceDataDir() {
  return SP_TEST_DATA_DIR;
}

void EngineTest::SetUp() {
  sp::Log::setEchoToStderr(std::getenv("SP_TEST_LOG") != nullptr);
  log = std::make_unique<sp::LogCapture>(sp::LogLevel::Debug);
  dir = std::make_unique<TempDir>();
  makeEngine();
}

void EngineTest::TearDown() {
  // The engine goes first, while the folder and log capture it may still use exist.
  engine.reset();
  log.reset();
  dir.reset();
}

sp::Engine& EngineTest::makeEngine(sp::EngineConfig config) {
  engine.reset();
  if (config.persistentDir.empty()) config.persistentDir = dir->path();
  if (config.dataDir.empty()) config.dataDir = sourceDataDir();
  engine = std::make_unique<sp::Engine>(config);
  return *engine;
}

sp::Scene& EngineTest::loadTestScene(std::function<void(sp::Scene&)> builder) {
  engine->addToBuildList("Test", [builder](sp::Scene& s) {
    if (builder) builder(s);
  });
  // Loads by index, so a repeated call gets the newest "Test" scene.
  return engine->loadSceneNow(engine->buildListSize() - 1);
}

}  // namespace sptest
