#pragma once
// --screenshot without --frames: the last frame, drawn once more as the quit begins (the scenes
// are still loaded then), so a run that ends on its own, such as the bot's win, leaves its
// picture.
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/render/display.h"

namespace app {

class ShotAtQuit : public sp::EngineSystem {
 public:
  ShotAtQuit(sp::render::Display& display, std::string path)
      : display_(&display), path_(std::move(path)) {}
  void onQuit() override {
    if (!display_) return;
    display_->draw();
    ok_ = display_->screenshot(path_);
    display_ = nullptr;
  }
  // The display is gone after the run; a later quit draws nothing.
  bool detach() {
    display_ = nullptr;
    return ok_;
  }

 private:
  sp::render::Display* display_;
  std::string path_;
  bool ok_ = true;
};

}  // namespace app
