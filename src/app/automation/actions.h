#pragma once
// The actions of the automation library. Each returns an empty text on success, else what went
// wrong (Automation::run turns that into a failure with status 3).
//
// Paths are object names from a root of any loaded scene ("Canvas/Panel/ok"); the persistent
// objects are searched as well. A path must name exactly one live widget, as a player could
// press it: active, not fading out (visible), and, for a click, a Button that is
// interactable. Anything else fails naming what was found: nothing, several, hidden, not
// interactable.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/automation.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace app::automation {

enum class Need { Click, Press };

struct PathMatch {
  sp::SceneObject* live = nullptr;  // set when exactly one match is live
  std::string failure;              // otherwise what was found
};
// Every object at the path, over the loaded scenes.
std::vector<sp::SceneObject*> objectsAt(sp::Engine& engine, std::string_view path);
PathMatch findLive(sp::Engine& engine, std::string_view path, Need need);

std::string click(sp::Engine& engine, std::string_view path);
// Taps the rich-text link `link` of the label at `path`.
std::string tapLink(sp::Engine& engine, std::string_view path, const std::string& link);
// Pointer down (or up) at the widget's centre, as the window's pointer would: the press goes
// through the hit test in the next frame, so a widget covered by another fails here.
std::string press(sp::Engine& engine, std::string_view path, bool down);
// Holds a virtual axis at `value` from the next frame until set again.
std::string setAxis(sp::Engine& engine, const std::string& name, float value);
// Schedules the axis at `value` at `when` and, with a duration, back to 0 that many real
// seconds later.
void holdAxis(Automation& automation, const When& when, const std::string& name, float value,
              std::optional<double> duration);
// Down for exactly one frame (the next), then up.
enum class KeyPress { Tap, Down, Up };
std::string pressKey(sp::Engine& engine, sp::Key key, KeyPress how = KeyPress::Tap);
std::string setPaused(sp::Engine& engine, bool paused);
std::string quit(sp::Engine& engine, int status);

// Steering as a player would with "Horizontal" and "Vertical": on foot relative to the
// camera, by turning in a car. `city` is the dump's "city" section.
void steer(sp::Engine& engine, float horizontal, float vertical);
// Toward `to` round the buildings: along the walkable path's first corner more than 2 m off.
// False (and the axes at rest) without the player's position or within 1 m of `to`.
bool steerToward(sp::Engine& engine, const nlohmann::json& city, const sp::Vec3& to);
// A dump position [x, y, z] on the ground plane (y = 0).
bool dumpPoint(const nlohmann::json& j, sp::Vec3& out);
// Turns the robot camera, through aim-pad drags, toward the nearest enemy every frame (the
// aiming of "auto.aim=enemy"); started once per engine.
void aimAtEnemies(sp::Engine& engine);

// Key names as the enum spells them ("Escape", "Space", "A", "Alpha1"); case-insensitive.
std::optional<sp::Key> keyByName(std::string_view name);
std::string keyName(sp::Key key);

}  // namespace app::automation
