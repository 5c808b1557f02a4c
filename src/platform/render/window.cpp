#include "platform/render/window.h"

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/math/math.h"

#include "platform/core/log.h"
#include "platform/render/pad_labels.h"

namespace sp::render {

namespace {

// The three ranges are mapped by offset, so Key must keep its letters, digits and function keys
// contiguous and in SDL's order: SDLK_c is 2 past SDLK_a and gives Key::A + 2.
Key mapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    // Both Enter keys become one Key, so unmapKey can only give back the main one.
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftCtrl;
    case SDLK_RCTRL:
      return Key::RightCtrl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      return Key::Unknown;
  }
}

// The reverse of mapKey, and the two must change together. A key missing here becomes
// SDLK_UNKNOWN, which mapKey turns into Key::Unknown and pollEvents then drops.
SDL_Keycode unmapKey(Key k) {
  int i = static_cast<int>(k);
  if (k >= Key::A && k <= Key::Z) return SDLK_a + (i - static_cast<int>(Key::A));
  if (k >= Key::Num0 && k <= Key::Num9) return SDLK_0 + (i - static_cast<int>(Key::Num0));
  if (k >= Key::F1 && k <= Key::F12) return SDLK_F1 + (i - static_cast<int>(Key::F1));
  switch (k) {
    case Key::Up:
      return SDLK_UP;
    case Key::Down:
      return SDLK_DOWN;
    case Key::Left:
      return SDLK_LEFT;
    case Key::Right:
      return SDLK_RIGHT;
    case Key::Space:
      return SDLK_SPACE;
    case Key::Enter:
      return SDLK_RETURN;
    case Key::Escape:
      return SDLK_ESCAPE;
    case Key::Tab:
      return SDLK_TAB;
    case Key::Backspace:
      return SDLK_BACKSPACE;
    case Key::LeftShift:
      return SDLK_LSHIFT;
    case Key::RightShift:
      return SDLK_RSHIFT;
    case Key::LeftCtrl:
      return SDLK_LCTRL;
    case Key::RightCtrl:
      return SDLK_RCTRL;
    case Key::LeftAlt:
      return SDLK_LALT;
    case Key::RightAlt:
      return SDLK_RALT;
    default:
      return SDLK_UNKNOWN;
  }
}

// Names the face buttons by position, as SDL's A is the bottom one. Returns false and leaves out
// untouched for buttons without a counterpart, and the event is then skipped.
bool mapPadButton(Uint8 b, PadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      out = PadButton::South;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = PadButton::East;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = PadButton::West;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = PadButton::North;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = PadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      out = PadButton::Guide;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = PadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      out = PadButton::LeftStick;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      out = PadButton::RightStick;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = PadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = PadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = PadButton::DpadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = PadButton::DpadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = PadButton::DpadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = PadButton::DpadRight;
      return true;
    default:
      return false;
  }
}

// Same contract as mapPadButton: false means the axis isn't reported and out is unchanged.
bool mapPadAxis(Uint8 a, PadAxis& out) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      out = PadAxis::LeftX;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = PadAxis::LeftY;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      out = PadAxis::RightX;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = PadAxis::RightY;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      out = PadAxis::LeftTrigger;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      out = PadAxis::RightTrigger;
      return true;
    default:
      return false;
  }
}

// Whatever is neither left nor right counts as middle.
Uint8 unmapMouse(MouseButton b) {
  return b == MouseButton::Left ? SDL_BUTTON_LEFT
                                : (b == MouseButton::Right ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE);
}

}  // namespace

struct Window::State {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool videoStarted = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  // The place and size before full screen, restored after it.
  int x = 0, y = 0, w = 0, h = 0;
  // Pad axis values already reported, so a resting stick sends nothing.
  std::map<std::pair<SDL_JoystickID, int>, float> axes;
};

Window::Window() : s_(std::make_unique<State>()) {}
// Needed because destroying State alone would free the struct but not the window, context or pads
// it points to.
Window::~Window() {
  close();
}

bool Window::displayAvailable() {
  // Returning early also avoids adding another reference to SDL's counted video subsystem.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset. With neither display variable set, the answer is no without
  // starting SDL.
  if (!(x && *x) && !(wl && *wl)) return false;
  // Once up, SDL's video stays up for the process (see close()).
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool Window::open(const WindowConfig& c, std::string& error) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  s_->videoStarted = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // SDL's own database is in place; a player's file adds to it or replaces its entries.
  for (const std::string& path : c.controllerMappings) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) continue;
    int added = SDL_GameControllerAddMappingsFromRW(f, 1);
    if (added < 0)
      sp::log::warn("Controller mappings in ", path, " cannot be read: ", SDL_GetError());
    else
      sp::log::info("Controller mappings: ", added, " from ", path);
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (c.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= c.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (c.x && c.y) {
    // Only a place where the window's title bar can be seen on some screen.
    SDL_Point corner{*c.x + 40, *c.y + 10};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
      SDL_Rect r;
      if (SDL_GetDisplayUsableBounds(d, &r) == 0 && SDL_PointInRect(&corner, &r)) {
        x = *c.x;
        y = *c.y;
      }
    }
  }
  s_->window = SDL_CreateWindow(c.title.c_str(), x, y, c.width, c.height, flags);
  if (!s_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    close();
    return false;
  }
  s_->gl = SDL_GL_CreateContext(s_->window);
  if (!s_->gl) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_GL_MakeCurrent(s_->window, s_->gl);
  SDL_GL_SetSwapInterval(c.vsync ? 1 : 0);
  return true;
}

// Releases the context before the window it was made for. Clearing the handles makes a second call
// harmless and makes isOpen() false.
void Window::close() {
  for (auto& [id, pad] : s_->pads) SDL_GameControllerClose(pad);
  s_->pads.clear();
  if (s_->gl) SDL_GL_DeleteContext(s_->gl);
  s_->gl = nullptr;
  if (s_->window) SDL_DestroyWindow(s_->window);
  s_->window = nullptr;
  // SDL's video and controller subsystems stay up until the process ends: their drivers are
  // libraries SDL loads itself, and unloading them in the middle of a run (tests open many
  // windows) loses track of what they allocated.
  s_->videoStarted = false;
}

bool Window::isOpen() const {
  return s_->window != nullptr;
}

int Window::width() const {
  // The size stays 0 by 0 when there is no window.
  int w = 0, h = 0;
  if (s_->window) SDL_GL_GetDrawableSize(s_->window, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  if (s_->window) SDL_GL_GetDrawableSize(s_->window, &w, &h);
  return h;
}

bool Window::minimized() const {
  return s_->window && (SDL_GetWindowFlags(s_->window) & SDL_WINDOW_MINIMIZED);
}

bool Window::fullscreen() const {
  return s_->window && (SDL_GetWindowFlags(s_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::setFullscreen(bool on) {
  if (!s_->window || on == fullscreen()) return;
  if (on) SDL_GetWindowPosition(s_->window, &s_->x, &s_->y);
  if (on) SDL_GetWindowSize(s_->window, &s_->w, &s_->h);
  if (SDL_SetWindowFullscreen(s_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    sp::log::warn("Cannot ", on ? "enter" : "leave", " full screen: ", SDL_GetError());
    return;
  }
  sp::log::info(on ? "Full screen" : "Windowed");
}

void Window::placement(int& x, int& y, int& w, int& h) const {
  x = y = w = h = 0;
  if (!s_->window) return;
  if (fullscreen() && s_->w > 0) {
    x = s_->x, y = s_->y, w = s_->w, h = s_->h;
    return;
  }
  SDL_GetWindowPosition(s_->window, &x, &y);
  SDL_GetWindowSize(s_->window, &w, &h);
}

PadFamily Window::padFamily() const {
  if (s_->pads.empty()) return PadFamily::Xbox;
  switch (SDL_GameControllerGetType(s_->pads.begin()->second)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return PadFamily::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return PadFamily::Nintendo;
    default:
      return PadFamily::Xbox;
  }
}

std::string Window::controllerMapping(const std::string& guid) {
  char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.c_str()));
  std::string out = m ? m : "";
  SDL_free(m);
  return out;
}

std::string Window::padName() const {
  if (s_->pads.empty()) return "";
  const char* n = SDL_GameControllerName(s_->pads.begin()->second);
  return n ? n : "controller";
}

namespace {
// Drawable pixels per window unit (above 1 on high-density screens), so the mouse speaks in
// the pixels everything is drawn in.
Vec2 pixelScale(SDL_Window* w) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  // Falls back to 1 when there is no window or a size is zero, which also keeps pushEvent from
  // dividing by zero. Otherwise a 1280 wide window with a 2560 wide drawable gives 2.
  if (!w) return Vec2(1.f);
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_GL_GetDrawableSize(w, &dw, &dh);
  if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return Vec2(1.f);
  return Vec2(float(dw) / ww, float(dh) / wh);
}
}  // namespace

void Window::pollEvents(const std::function<void(const WindowEvent&)>& sink) {
  SDL_Event e;
  using T = WindowEvent::Type;
  Vec2 k = pixelScale(s_->window);
  auto px = [](int v, float scale) { return static_cast<int>(std::lround(v * scale)); };
  while (SDL_PollEvent(&e)) {
    WindowEvent out;
    switch (e.type) {
      case SDL_QUIT:
        out.type = T::Quit;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.type = T::Resized;
            out.width = width();
            out.height = height();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            out.type = T::Minimized;
            break;
          case SDL_WINDOWEVENT_RESTORED:
            out.type = T::Restored;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.type = T::FocusLost;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.type = T::FocusGained;
            break;
          default:
            continue;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
        out.key = mapKey(e.key.keysym.sym);
        out.repeat = e.key.repeat != 0;
        if (out.key == Key::Unknown) continue;
        break;
      case SDL_MOUSEMOTION:
        out.type = T::MouseMove;
        out.x = px(e.motion.x, k.x);
        out.y = px(e.motion.y, k.y);
        out.dx = px(e.motion.xrel, k.x);
        out.dy = px(e.motion.yrel, k.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
        out.x = px(e.button.x, k.x);
        out.y = px(e.button.y, k.y);
        out.touch = e.button.which == SDL_TOUCH_MOUSEID;
        if (e.button.button == SDL_BUTTON_LEFT)
          out.button = MouseButton::Left;
        else if (e.button.button == SDL_BUTTON_RIGHT)
          out.button = MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE)
          out.button = MouseButton::Middle;
        else
          continue;
        break;
      case SDL_MOUSEWHEEL:
        out.type = T::Wheel;
        out.wheel = static_cast<float>(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) out.wheel = -out.wheel;
        break;
      case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) continue;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        s_->pads[id] = pad;
        sp::log::info("Gamepad connected: ",
                      SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed");
        out.type = T::PadAdded;
        break;
      }
      case SDL_JOYDEVICEADDED:
        // A controller with a mapping also arrives as a controller; one without is only a
        // joystick, which the game cannot read.
        if (!SDL_IsGameController(e.jdevice.which)) {
          char guid[64];
          SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(e.jdevice.which), guid, sizeof guid);
          const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
          sp::log::warn("Controller \"", name ? name : "unnamed", "\" (", guid,
                        ") has no mapping; add one to gamecontrollerdb.txt in the saves folder");
        }
        continue;
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = s_->pads.find(e.cdevice.which);
        if (it == s_->pads.end()) continue;
        SDL_GameControllerClose(it->second);
        s_->pads.erase(it);
        sp::log::info("Gamepad disconnected");
        out.type = T::PadRemoved;
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (!mapPadButton(e.cbutton.button, out.padButton)) continue;
        out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? T::PadButtonDown : T::PadButtonUp;
        break;
      case SDL_CONTROLLERAXISMOTION: {
        if (!mapPadAxis(e.caxis.axis, out.padAxis)) continue;
        out.type = T::PadAxisMoved;
        out.value = e.caxis.value >= 0 ? e.caxis.value / 32767.f : e.caxis.value / 32768.f;
        auto& last = s_->axes[{e.caxis.which, e.caxis.axis}];
        if (last == out.value) continue;
        last = out.value;
        break;
      }
      default:
        continue;
    }
    sink(out);
  }
}

// Builds the SDL event that pollEvents would translate back into this one. Nothing reaches a sink
// until pollEvents next runs.
void Window::pushEvent(const WindowEvent& in) {
  SDL_Event e{};
  Vec2 k = pixelScale(s_->window);
  // The reverse of px in pollEvents, rounded to whole window units. At scale 2, 300 pixels become
  // 150 and come back as 300, but 301 becomes 151 and comes back as 302.
  auto units = [](int v, float scale) { return static_cast<int>(std::lround(v / scale)); };
  // SDL window ids start at 1, so 0 means no window.
  Uint32 windowId = s_->window ? SDL_GetWindowID(s_->window) : 0;
  using T = WindowEvent::Type;
  switch (in.type) {
    case T::Quit:
      e.type = SDL_QUIT;
      break;
    case T::KeyDown:
    case T::KeyUp:
      e.type = in.type == T::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.windowID = windowId;
      e.key.state = in.type == T::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      e.key.repeat = in.repeat;
      e.key.keysym.sym = unmapKey(in.key);
      // pollEvents reads only the key symbol; the scancode is filled in for anything else that
      // looks at the event.
      e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
      break;
    case T::MouseMove:
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = windowId;
      e.motion.x = units(in.x, k.x);
      e.motion.y = units(in.y, k.y);
      e.motion.xrel = units(in.dx, k.x);
      e.motion.yrel = units(in.dy, k.y);
      break;
    case T::MouseDown:
    case T::MouseUp:
      e.type = in.type == T::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = windowId;
      e.button.button = unmapMouse(in.button);
      e.button.state = in.type == T::MouseDown ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = units(in.x, k.x);
      e.button.y = units(in.y, k.y);
      break;
    case T::Wheel:
      e.type = SDL_MOUSEWHEEL;
      e.wheel.windowID = windowId;
      // SDL's field is a whole number, so fractions are cut off: 1.5 becomes 1 and 0.5 becomes 0.
      e.wheel.y = static_cast<Sint32>(in.wheel);
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      break;
    case T::Minimized:
    case T::Restored:
    case T::Resized:
    case T::FocusLost:
    case T::FocusGained:
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = windowId;
      // Resized is what remains after the other four types, so a new type added to the case labels
      // above needs its own test here.
      e.window.event = in.type == T::Minimized     ? SDL_WINDOWEVENT_MINIMIZED
                       : in.type == T::Restored    ? SDL_WINDOWEVENT_RESTORED
                       : in.type == T::FocusLost   ? SDL_WINDOWEVENT_FOCUS_LOST
                       : in.type == T::FocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                   : SDL_WINDOWEVENT_SIZE_CHANGED;
      // pollEvents ignores these two and measures the drawable, so pushing Resized announces the
      // current size and does not change it.
      e.window.data1 = in.width;
      e.window.data2 = in.height;
      break;
    default:
      return;  // pads come from the device
  }
  SDL_PushEvent(&e);
}

void Window::swap() {
  if (s_->window) SDL_GL_SwapWindow(s_->window);
}

void Window::finish() {
  if (s_->window) glFinish();
}

// Call it after drawing and before swap(), since the back buffer's contents are undefined once
// swapped. Returns false without a window or with an empty drawable; in the latter case w and h
// have already been overwritten.
bool Window::readPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) const {
  if (!s_->window) return false;
  w = width();
  h = height();
  if (w <= 0 || h <= 0) return false;
  std::vector<std::uint8_t> raw(static_cast<size_t>(w) * h * 4);
  // Selects the window's own framebuffer in case an offscreen one was bound. The read binding and
  // pack alignment are not restored afterwards.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL rows run bottom-up.
  rgba.resize(raw.size());
  size_t row = static_cast<size_t>(w) * 4;
  // Copies rows in reverse order: with h of 3, output row 0 comes from raw row 2, row 1 from 1 and
  // row 2 from 0.
  for (int y = 0; y < h; ++y)
    std::copy(raw.begin() + (h - 1 - y) * row, raw.begin() + (h - y) * row, rgba.begin() + y * row);
  // Forces every pixel opaque, because the alpha that blending leaves in the back buffer would
  // make a saved picture see-through.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

std::string Window::rendererName() const {
  // glGetString needs a context, so without one the result is "none / ".
  const GLubyte* r = s_->gl ? glGetString(GL_RENDERER) : nullptr;
  const GLubyte* v = s_->gl ? glGetString(GL_VERSION) : nullptr;
  return std::string(r ? reinterpret_cast<const char*>(r) : "none") + " / " +
         (v ? reinterpret_cast<const char*>(v) : "");
}

double Window::seconds() {
  // The counter's starting point depends on the platform, so differences between two calls are
  // what to rely on. It works without an open window.
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace sp::render

// Address-sanitizer builds check for leaks at exit. The display stack (X11, D-Bus, Mesa and
// its compiler, the sound libraries) keeps allocations for the life of the process that it
// never frees; those are not ours to fix. Only builds with the leak checker read this; it sits
// here so every program with a window links it.
extern "C" const char* __lsan_default_suppressions() {
  // The leak checker's runtime looks this function up by its exact name, hence the C linkage. Each
  // "leak:" line is matched as a substring against the modules, functions and source files in a
  // leak's stack, so a short form such as libLLVM also covers file names with a version in them.
  return "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libGLX.so\n"
         "leak:libGL.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libasound.so\n"
         "leak:libpulse\n"
         "leak:libSDL2\n";
}
