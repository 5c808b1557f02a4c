#pragma once
// Keeps the downloaded cross-promotion package up to date: one zip per app, fetched from the
// content server (setting "crosspromo.serverAddress") into "CP Plugin/" under the persistent
// folder, unpacked there all or nothing, retried every 60 s on failure, refreshed weekly by the
// UpdateManager on the same object. Survives scene loads; the first one is the instance.
#include <string>

#include "platform/core/engine.h"
#include "platform/net/web_request.h"

class UpdateManager;

class CPPluginInitializer : public sp::Component {
  SP_COMPONENT(CPPluginInitializer)
 public:
  static CPPluginInitializer* instance();

  std::string packageIdentifier;
  std::string downloadDirectoryPath;
  std::string fileToDownLoadPath;
  std::string downloadedFilePath;
  // Designer values read by CPPlugin.
  bool loadInSequence = false;
  bool everyHideNewImage = false;
  float timeToRecheckInSecondsIfDownloadFails = 60.f;
  bool downloadedSuccessfully = false;

  void onCreate() override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroy() override;

  // Deletes the package folder (when a package is there) and downloads again at once.
  void DeleteAndRedownload();

  enum class DownloadPhase { Idle, Waiting, Requesting };
  DownloadPhase downloadPhase() const { return phase_; }
  static const char* phaseName(DownloadPhase p);
  // Names of the package's pictures in the folder (".png" or ".jpg"), sorted by their bytes.
  std::vector<std::string> pictureNames() const;

 private:
  void PreparePaths();
  // A download at once: joins one in flight, cuts short a retry's wait.
  void StartDownloadNow();
  sp::Routine DownloadFile(double waitSeconds);
  bool StoreAndUnpack(const std::vector<std::uint8_t>& bytes);
  bool isInstance() const;

  UpdateManager* updateManager_ = nullptr;
  sp::RoutineHandle download_;
  DownloadPhase phase_ = DownloadPhase::Idle;
  sp::net::WebRequestPtr request_;
};
