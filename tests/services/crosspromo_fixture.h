#pragma once
// A test engine with a loopback content server and the cross-promotion package objects.
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "loopback_server.h"
#include "picture_writer.h"
#include "platform/io/files.h"
#include "services/cp_plugin_initializer.h"
#include "services/update_manager.h"
#include "test_support.h"
#include "zip_writer.h"

namespace sptest {

class CrossPromoTest : public EngineTest {
 protected:
  static constexpr const char* kId = "com.test.game";
  LoopbackServer server;

  void SetUp() override {
    EngineTest::SetUp();
    configure();
  }
  void configure() {
    engine->settings().set("app.packageIdentifier", kId);
    engine->settings().set("crosspromo.serverAddress", server.url(""));
    engine->settings().set("clock.today", "2026-12-23");
  }
  std::string zipPath() const { return std::string("/") + kId + ".zip"; }
  std::string pluginDir() const { return dir->path() + "/CP Plugin"; }
  std::string pluginFile(const std::string& name) const { return pluginDir() + "/" + name; }

  static std::string goodZip() {
    return zipBytes({{"com.maker.alpha.png", pngBytes(4, 2)},
                     {"com.maker.beta.jpg", jpgBytes(8, 8)},
                     {"readme.txt", "not a picture"}});
  }

  // The persistent objects of the package, as the first scene places them.
  CPPluginInitializer* addInitializer(sp::Scene& s) {
    auto& o = s.createObject("CP Plugin Initializer");
    auto& um = o.addComponent<UpdateManager>();
    auto& init = o.addComponent<CPPluginInitializer>();
    um.redownload.add(&init, &CPPluginInitializer::DeleteAndRedownload);
    return &init;
  }

  // Frames until the condition holds, bounded in wall time so a hang fails.
  bool runUntil(const std::function<bool()>& cond, double wallSeconds = 5.0) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine->frame();
    }
    return true;
  }
  // Files and folders under the persistent folder, relative, sorted.
  std::vector<std::string> persistentTree() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir->path()))
      out.push_back(std::filesystem::relative(e.path(), dir->path()).string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace sptest
