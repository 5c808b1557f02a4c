#include "services/cp_plugin_initializer.h"

#include <algorithm>

#include "platform/gfx/picture_decoder.h"
#include "platform/io/files.h"
#include "platform/io/zip_unpack.h"
#include "services/update_manager.h"

namespace {
struct CpPluginInitializerStatics {
  sp::Ref<CPPluginInitializer> instance;
};
sp::PerEngine<CpPluginInitializerStatics> cpPluginInitializerStatics;

bool isPictureName(const std::string& n) {
  auto endsWith = [&](const char* ext) {
    std::size_t len = std::char_traits<char>::length(ext);
    return n.size() > len && n.compare(n.size() - len, len, ext) == 0;
  };
  return endsWith(".png") || endsWith(".jpg");
}

const char* phaseName(CPPluginInitializer::DownloadPhase p) {
  switch (p) {
    case CPPluginInitializer::DownloadPhase::Idle:
      return "idle";
    case CPPluginInitializer::DownloadPhase::Waiting:
      return "waiting";
    case CPPluginInitializer::DownloadPhase::Requesting:
      return "requesting";
  }
  return "?";
}
}  // namespace

CPPluginInitializer* CPPluginInitializer::instance() {
  return cpPluginInitializerStatics->instance.get();
}

bool CPPluginInitializer::isInstance() const {
  return cpPluginInitializerStatics->instance.get() == this;
}

void CPPluginInitializer::onCreate() {
  packageIdentifier = engine().app().packageIdentifier();
  if (packageIdentifier.empty()) {
    sp::log::error("Please provice bundle id");
    return;
  }
  updateManager_ = getComponent<UpdateManager>();
  if (cpPluginInitializerStatics->instance && cpPluginInitializerStatics->instance.get() != this) {
    engine().destroy(object());
    return;
  }
  cpPluginInitializerStatics->instance = this;
  PreparePaths();
  engine().dontDestroyOnLoad(object());
  engine().addDumpSection(
      "crossPromotion",
      [this] {
        nlohmann::json pictures = nlohmann::json::array();
        for (const auto& name : pictureNames()) {
          nlohmann::json p = {{"name", name}};
          auto bytes = sp::files::readBytes(sp::files::join(downloadDirectoryPath, name));
          if (auto tex = bytes ? sp::decodePicture(*bytes, name) : nullptr) {
            p["width"] = tex->width();
            p["height"] = tex->height();
          } else {
            p["decodes"] = false;
          }
          pictures.push_back(p);
        }
        return nlohmann::json{{"packageIdentifier", packageIdentifier},
                              {"fileToDownLoadPath", fileToDownLoadPath},
                              {"downloadDirectoryPath", downloadDirectoryPath},
                              {"zipPresent", sp::files::exists(downloadedFilePath)},
                              {"downloadedSuccessfully", downloadedSuccessfully},
                              {"download", phaseName(phase_)},
                              {"pictures", pictures}};
      },
      this);
}

void CPPluginInitializer::PreparePaths() {
  downloadDirectoryPath = engine().paths().persistentDir() + "/CP Plugin/";
  std::string server = engine().settings().getString("crosspromo.serverAddress");
  fileToDownLoadPath = server + "/" + packageIdentifier + ".zip";
  downloadedFilePath = downloadDirectoryPath + packageIdentifier + ".zip";
  sp::files::createDirectory(downloadDirectoryPath);
}

void CPPluginInitializer::onEnabled() {
  if (packageIdentifier.empty() || !isInstance()) return;
  PreparePaths();
  if (sp::files::exists(downloadedFilePath)) {
    if (updateManager_) updateManager_->CheckForDayUpdate();
  } else {
    StartDownloadNow();
  }
}

void CPPluginInitializer::onDisabled() {
  // A request the routine left in flight goes with it.
  stopRoutine(download_);
  if (request_) request_->cancel();
  request_.reset();
  phase_ = DownloadPhase::Idle;
  download_ = {};
}

void CPPluginInitializer::onDestroy() {
  if (request_) request_->cancel();
}

void CPPluginInitializer::DeleteAndRedownload() {
  if (packageIdentifier.empty()) return;
  if (sp::files::exists(downloadedFilePath)) {
    sp::files::removeDirectory(engine().paths().persistentDir() + "/CP Plugin/");
    PreparePaths();
  }
  StartDownloadNow();
}

void CPPluginInitializer::StartDownloadNow() {
  if (phase_ == DownloadPhase::Requesting) {
    sp::log::debug("Cross-promotion download already in flight; joining it");
    return;
  }
  if (phase_ == DownloadPhase::Waiting) stopRoutine(download_);
  if (engine().settings().getString("crosspromo.serverAddress").empty()) {
    sp::log::info("Cross-promotion server address is not set; nothing to download");
    phase_ = DownloadPhase::Idle;
    return;
  }
  download_ = startRoutine(DownloadFile(0.0));
}

sp::Routine CPPluginInitializer::DownloadFile(double waitSeconds) {
  for (;;) {
    phase_ = DownloadPhase::Waiting;
    co_await sp::wait(waitSeconds);
    phase_ = DownloadPhase::Requesting;
    request_ = sp::net::webGet(fileToDownLoadPath);
    auto done = sp::net::untilDone(request_);
    co_await done;
    sp::net::WebRequestPtr req = std::move(request_);
    request_.reset();
    if (req->succeeded()) {
      if (StoreAndUnpack(req->bytes())) break;
    } else {
      sp::log::error("Cross-promotion download of ", fileToDownLoadPath, " failed: ", req->error());
    }
    waitSeconds = timeToRecheckInSecondsIfDownloadFails;
  }
  downloadedSuccessfully = true;
  phase_ = DownloadPhase::Idle;
  download_ = {};
}

bool CPPluginInitializer::StoreAndUnpack(const std::vector<std::uint8_t>& bytes) {
  sp::files::createDirectory(downloadDirectoryPath);
  if (!sp::files::writeAtomic(downloadedFilePath, bytes)) return false;
  sp::zip::UnpackLimits limits;
  limits.maxEntries = engine().settings().getInt("crosspromo.maxZipEntries", limits.maxEntries);
  limits.maxUnpackedBytes = static_cast<std::uint64_t>(
      std::max(0, engine().settings().getInt("crosspromo.maxUnpackedBytes",
                                             static_cast<int>(limits.maxUnpackedBytes))));
  auto result = sp::zip::unpackArchive(downloadedFilePath, downloadDirectoryPath, limits);
  if (!result.ok) {
    // A package that does not unpack is not kept: the next check downloads it again.
    sp::files::removeFile(downloadedFilePath);
    return false;
  }
  return true;
}

std::vector<std::string> CPPluginInitializer::pictureNames() const {
  std::vector<std::string> out;
  for (auto& n : sp::files::listFiles(downloadDirectoryPath))
    if (isPictureName(n)) out.push_back(n);
  return out;
}
