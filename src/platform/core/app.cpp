#include "platform/core/app.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/core/engine.h"

extern char** environ;

namespace sp {

void App::requestQuit(int status) {
  // Replaced before the repeat check, so after setFailureStatus(3) two plain quits both count as 3
  // and the second is dropped without a log line.
  if (status == 0) status = failureStatus_;
  if (quitRequested_) {
    if (status != exitStatus_)
      log::debug("Quit already requested with status ", exitStatus_, "; ", status, " ignored");
    return;
  }
  quitRequested_ = true;
  exitStatus_ = status;
  log::info("Quit requested with status ", status);
}

void App::setPaused(bool paused) {
  if (paused == paused_) return;
  // Set before the hooks run, so a hook that reads paused() sees the new value and one that
  // repeats the request returns at once.
  paused_ = paused;
  auto comps = engine_.findObjectsOfType<Component>();
  for (Component* c : comps) {
    // Tested just before each call, since an earlier hook in this loop can destroy or disable a
    // later component.
    if (!c->isAlive() || !c->isActiveAndEnabled()) continue;
    engine_.guarded(c, "onApplicationPause", [c, paused] { c->onApplicationPause(paused); });
  }
  // Saved after the hooks, so preferences they change are included.
  if (paused) engine_.prefs().save();
}

bool App::isAllowedAddress(const std::string& address, const std::string& storeScheme) {
  auto colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme = address.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  for (unsigned char c : address)
    if (c < 0x20 || c == 0x7f) return false;
  if (scheme == "http" || scheme == "https")
    return address.compare(colon, 3, "://") == 0 && address.size() > colon + 3;
  if (scheme == "mailto") return address.size() > colon + 1;
  return !storeScheme.empty() && scheme == storeScheme;
}

void App::setFullscreen(bool on) {
  fullscreen_ = on;
  if (fullscreenSwitch_) fullscreenSwitch_(on);
}

bool App::openAddress(const std::string& address) {
  bool allowed = isAllowedAddress(address, engine_.settings().getString("store.scheme", "market"));
  bool opened = false;
  if (!allowed) {
    log::warn("Not opening address with a scheme that is not allowed: ", address);
  } else if (opener_) {
    opened = opener_(address);
  } else {
    log::info("Open address: ", address);
  }
  // Refused requests are recorded too. The caller learns only whether the address was allowed; a
  // failed or absent opener shows in `opened`.
  opened_.push_back({address, opened, allowed});
  return allowed;
}

std::string App::packageIdentifier() const {
  return engine_.settings().getString("app.packageIdentifier", "com.steelpatrol.game");
}

bool App::isDevelopmentBuild() {
#ifdef SP_DEVELOPMENT_BUILD
  return true;
#else
  return false;
#endif
}

bool openWithDesktop(const std::string& address) {
  // No shell: the address is one argument of its own.
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) {
    log::warn("Cannot start xdg-open for ", address);
    return false;
  }
  // Reap it in the background so no zombie is left.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace sp
