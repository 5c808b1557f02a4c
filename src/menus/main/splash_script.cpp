#include "menus/main/splash_script.h"

#include "career/global_data_handler.h"

void SplashScript::onStart() {
  startRoutine(LoadGame(levelName));
}

void SplashScript::onUpdate() {
  // Fills in 5 s of game time whatever the load takes; the slider clamps at its end.
  sld->setValue(sld->value() + sp::time().deltaTime() / 5.f);
}

sp::Routine SplashScript::LoadGame(std::string sceneName) {
  sp::time().setTimeScale(1.f);
  timepassStrings->setText("INITIALIZING POLICE RADIO");
  GlobalDataHandler* data = GlobalDataHandler::Instance();
  if (!data) throw sp::MissingReference("GlobalDataHandler", "GlobalDataHandler");
  co_await data->initGlobalDataHandler();
  if (!data->loadingFailure().empty()) {
    // The menu needs the catalog: stay here and say which file is at fault.
    std::string file =
        data->loadingFailedFile().empty() ? "the game data" : data->loadingFailedFile();
    timepassStrings->setText("CANNOT LOAD " + file);
    sp::log::error("The game cannot start: ", data->loadingFailure());
    stopOnLoadingFailure();
    co_return;
  }
  timepassStrings->setText("EMERGENCY DISPATCHERS TAKING SEATS");
  co_await sp::wait(1.0);
  load_ = engine().loadSceneInBackground(sceneName);
  if (load_) load_->allowSceneActivation = true;
  timepassStrings->setText("ROBOT POLICE START");
  co_await sp::wait(1.0);
}

void SplashScript::stopOnLoadingFailure() {
  // A headless run has no one to read the line: it ends, with the error status. A window stays
  // on the line, and closing it ends with that status too.
  if (engine().headless())
    engine().app().requestQuit(1);
  else
    engine().app().setFailureStatus(1);
}

void NewSplash::onStart() {
  startRoutine(LoadGame(""));
}

sp::Routine NewSplash::LoadGame(std::string sceneName) {
  sp::time().setTimeScale(1.f);
  timepassStrings->setText("LOADING");
  co_await sp::wait(2.0);
  timepassStrings->setText("LOADING.");
  co_await sp::wait(2.0);
  timepassStrings->setText("LOADING..");
  co_await sp::wait(2.0);
  timepassStrings->setText("LOADING...");
  co_await sp::wait(1.0);
}
