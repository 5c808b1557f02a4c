#include "services/cp_plugin_initializer.h"

#include <algorithm>

#include "platform/core/state_dump.h"
#include "platform/gfx/picture_decoder.h"
#include "platform/io/files.h"
#include "platform/io/zip_unpack.h"
#include "services/update_manager.h"

namespace {
struct CpPluginInitializerStatics {
  sp::Ref<CPPluginInitializer> instance;
};
sp::PerEngine<CpPluginInitializerStatics> cpPluginInitializerStatics;

// The name must be longer than the extension, so a file called just ".png" doesn't count. Case
// matters too: "a.PNG" is left out.
bool isPictureName(const std::string& n) {
  auto endsWith = [&](const char* ext) {
    std::size_t len = std::char_traits<char>::length(ext);
    return n.size() > len && n.compare(n.size() - len, len, ext) == 0;
  };
  return endsWith(".png") || endsWith(".jpg");
}

}  // namespace

CPPluginInitializer* CPPluginInitializer::instance() {
  return cpPluginInitializerStatics->instance.get();
}

const char* CPPluginInitializer::phaseName(DownloadPhase p) {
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
  engine().stateDump().offer("crossPromotion", *this);
}

// Also creates the folder, which is why it runs again after DeleteAndRedownload removes it. For
// the identifier "com.example.game", both the remote and the local file are named
// "com.example.game.zip"; StoreAndUnpack must publish under that same name, or the existence
// checks would miss the package.
void CPPluginInitializer::PreparePaths() {
  downloadDirectoryPath = engine().paths().persistentDir() + "/CP Plugin/";
  std::string server = engine().settings().getString("crosspromo.serverAddress");
  fileToDownLoadPath = server + "/" + packageIdentifier + ".zip";
  downloadedFilePath = downloadDirectoryPath + packageIdentifier + ".zip";
  sp::files::createDirectory(downloadDirectoryPath);
}

void CPPluginInitializer::onEnabled() {
  // Keeps a duplicate from touching the folder and the download that belong to the instance.
  if (packageIdentifier.empty() || !isInstance()) return;
  PreparePaths();
  // Remains of an unfinished unpack are cleared before the zip is looked for, but not while a
  // request is in flight.
  if (phase_ != DownloadPhase::Requesting)
    sp::zip::sweepUnpublished(downloadDirectoryPath, packageIdentifier + ".zip");
  if (sp::files::exists(downloadedFilePath)) {
    // With a package on disk nothing is fetched here; whether to refresh it is left to the update
    // manager, if the object has one.
    if (updateManager_) updateManager_->CheckForDayUpdate();
  } else {
    StartDownloadNow();
  }
}

void CPPluginInitializer::onDisabled() {
  // A request the routine left in flight goes with it.
  stopRoutine(download_);
  // The routine is stopped first, so it doesn't wake on the cancelled request and go round its
  // retry loop.
  if (request_) request_->cancel();
  request_.reset();
  // Must go back to Idle: left at Requesting, the next StartDownloadNow would return to join a
  // download that no longer exists.
  phase_ = DownloadPhase::Idle;
  download_ = {};
}

void CPPluginInitializer::onDestroy() {
  if (request_) request_->cancel();
}

void CPPluginInitializer::DeleteAndRedownload() {
  if (packageIdentifier.empty()) return;
  if (sp::files::exists(downloadedFilePath)) {
    // Removes the whole folder, not just the zip, so pictures from the old package don't mix with
    // the new set. Until that set arrives there are no pictures to list.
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
  // Stops the routine waiting to retry before another starts, so two loops don't run side by side;
  // the new one begins with a wait of 0.
  if (phase_ == DownloadPhase::Waiting) stopRoutine(download_);
  // With no server the address would be just a slash and the zip name, and the routine would keep
  // retrying it.
  if (engine().settings().getString("crosspromo.serverAddress").empty()) {
    sp::log::info("Cross-promotion server address is not set; nothing to download");
    phase_ = DownloadPhase::Idle;
    return;
  }
  download_ = startRoutine(DownloadFile(0.0));
}

// Loops until a package is stored. The caller's wait applies to the first attempt only; after
// that, the recheck time is waited out from the end of the failed attempt, so with 60 s and a
// request that fails after 5 s, the second starts at about 65 s.
sp::Routine CPPluginInitializer::DownloadFile(double waitSeconds) {
  for (;;) {
    phase_ = DownloadPhase::Waiting;
    co_await sp::wait(waitSeconds);
    phase_ = DownloadPhase::Requesting;
    request_ = sp::net::webGet(fileToDownLoadPath);
    auto done = sp::net::untilDone(request_);
    co_await done;
    // Moved into a local so the result outlives the member, which no longer refers to a finished
    // request while the bytes are unpacked.
    sp::net::WebRequestPtr req = std::move(request_);
    request_.reset();
    if (req->succeeded()) {
      // A package that arrives but can't be unpacked and stored counts as a failure and is fetched
      // again after the wait.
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
  sp::zip::UnpackLimits limits;
  auto& settings = engine().settings();
  limits.maxEntries = settings.getInt("crosspromo.maxZipEntries", limits.maxEntries);
  // Only negative values fall back to the default; 0 is passed on as the cap.
  if (limits.maxEntries < 0) {
    sp::log::error("Setting crosspromo.maxZipEntries = ", limits.maxEntries,
                   " is not a count; the default is used");
    limits.maxEntries = sp::zip::UnpackLimits{}.maxEntries;
  }
  // Read as a 32-bit integer (as the settings file has it): a value past that range is refused
  // with a log line and the default cap holds, rather than wrapping to a cap of 0.
  const int defaultBytes = static_cast<int>(sp::zip::UnpackLimits{}.maxUnpackedBytes);
  int maxBytes = settings.getInt("crosspromo.maxUnpackedBytes", defaultBytes);
  if (maxBytes < 0) {
    sp::log::error("Setting crosspromo.maxUnpackedBytes = ", maxBytes,
                   " is not a size; the default is used");
    maxBytes = defaultBytes;
  }
  // The negative check has to come before this cast: -1 would turn into 18446744073709551615,
  // which is no cap at all in practice.
  limits.maxUnpackedBytes = static_cast<std::uint64_t>(maxBytes);
  // The zip is stored only after the whole set is in: its presence means "downloaded".
  std::string zipName = packageIdentifier + ".zip";
  return sp::zip::publishArchive(bytes, downloadDirectoryPath, zipName, limits).ok;
}

std::vector<std::string> CPPluginInitializer::pictureNames() const {
  std::vector<std::string> out;
  // The zip lies in the same folder and is dropped by the extension check. Nothing is sorted here,
  // so the index CPPlugin stores relies on the order listFiles gives.
  for (auto& n : sp::files::listFiles(downloadDirectoryPath))
    if (isPictureName(n)) out.push_back(n);
  return out;
}
