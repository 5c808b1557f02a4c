#pragma once
// The window's size, place and full screen kept in the preferences between runs: restored
// at open unless the command line names them, kept at close. Runs that take screenshots
// neither read nor write them (their pictures have the size they asked for).
#include "app/options.h"
#include "platform/render/window.h"

namespace sp {
class Engine;
}

namespace app {

void restoreWindowPlace(sp::Engine& engine, const Options& o, sp::render::WindowConfig& wc);
void keepWindowPlace(sp::Engine& engine, const Options& o, const sp::render::Window& window);

}  // namespace app
