#include "platform/render/controls.h"
#include "platform/io/json_read.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/files.h"

namespace sp::render {

bool parsePadButton(const std::string& n, PadButton& out) {
  // The position in this list is cast straight to PadButton, so the order must follow the enum's
  // values: "West" is index 2.
  static const char* names[] = {"South",      "East",         "West",          "North",
                                "Back",       "Guide",        "Start",         "LeftStick",
                                "RightStick", "LeftShoulder", "RightShoulder", "DpadUp",
                                "DpadDown",   "DpadLeft",     "DpadRight"};
  for (size_t i = 0; i < std::size(names); ++i)
    if (n == names[i]) {
      out = static_cast<PadButton>(i);
      return true;
    }
  return false;
}

// A leading minus flips the axis: "-LeftY" sets inverted, then "LeftY" matches index 1. The flag
// is written even when the name turns out to be unknown, so callers must check the result first.
bool parsePadAxis(std::string n, PadAxis& out, bool& inverted) {
  inverted = !n.empty() && n[0] == '-';
  if (inverted) n = n.substr(1);
  static const char* names[] = {"LeftX",  "LeftY",       "RightX",
                                "RightY", "LeftTrigger", "RightTrigger"};
  for (size_t i = 0; i < std::size(names); ++i)
    if (n == names[i]) {
      out = static_cast<PadAxis>(i);
      return true;
    }
  return false;
}

namespace {

std::vector<Key> keysOf(const nlohmann::json& arr, const std::string& where) {
  std::vector<Key> out;
  // Anything but an array yields an empty list without a warning.
  if (!arr.is_array()) return out;
  for (const auto& k : arr) {
    Key key;
    if (k.is_string() && parseKey(k.get<std::string>(), key))
      out.push_back(key);
    else
      sp::log::warn("Controls: unknown key ", k.dump(), " in ", where);
  }
  return out;
}

}  // namespace

// Tries each key's display name as it is and with its spaces removed, so a key shown as "Page Up"
// would also match "PageUp". Value 0 is never tried, and out keeps its old value when nothing
// matches.
bool parseKey(const std::string& name, Key& out) {
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    std::string n = keyName(static_cast<Key>(i));
    std::string compact;
    for (char c : n)
      if (c != ' ') compact.push_back(c);
    if (name == n || name == compact) {
      out = static_cast<Key>(i);
      return true;
    }
  }
  return false;
}

Controls Controls::defaults() {
  Controls c;
  // The last flag inverts the pad axis; both vertical axes set it.
  c.axes = {{"Horizontal", {Key::D, Key::Right}, {Key::A, Key::Left}, true, PadAxis::LeftX, false},
            {"Vertical", {Key::W, Key::Up}, {Key::S, Key::Down}, true, PadAxis::LeftY, true},
            {"PlaneHorizontal", {Key::L}, {Key::J}, true, PadAxis::RightX, false},
            {"PlaneVertical", {Key::I}, {Key::K}, true, PadAxis::RightY, true}};
  c.buttons = {{"Fire", {Key::Space}, {PadButton::RightShoulder}, Key::Unknown, {}},
               {"Boost", {Key::LeftShift}, {PadButton::LeftShoulder}, Key::Unknown, {}},
               {"Transform", {Key::T}, {PadButton::North}, Key::Unknown, {}},
               {"Fly", {Key::F}, {PadButton::West}, Key::Unknown, {}},
               {"Launcher", {Key::E}, {PadButton::East}, Key::Unknown, {}},
               {"Back", {}, {PadButton::Start}, Key::Escape, {}}};
  return c;
}

Controls loadControls(const std::string& path) {
  Controls c = Controls::defaults();
  std::optional<std::string> text = files::readText(path);
  if (!text) {
    sp::log::warn("Controls file ", path, " cannot be read; using the built-in controls");
    return c;
  }
  nlohmann::json j = sp::json::parse(*text);
  if (!j.is_object()) {
    sp::log::warn("Controls file ", path, " is not a JSON object; using the built-in controls");
    return c;
  }
  auto number = [&](const char* key, float& out) {
    if (j.contains(key) && j[key].is_number()) out = j[key].get<float>();
  };
  number("mouseSensitivity", c.mouseSensitivity);
  number("scrollPerNotch", c.scrollPerNotch);
  number("padLookSpeed", c.padLookSpeed);
  number("padDeadZone", c.padDeadZone);
  if (j.contains("axes") && j["axes"].is_array()) {
    c.axes.clear();
    for (const auto& a : j["axes"]) {
      if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
        sp::log::warn("Controls: an axis without a name is left out");
        continue;
      }
      AxisBinding b;
      b.name = a["name"].get<std::string>();
      b.positive = keysOf(a.value("positive", nlohmann::json::array()), b.name);
      b.negative = keysOf(a.value("negative", nlohmann::json::array()), b.name);
      if (a.contains("rampSeconds") && a["rampSeconds"].is_number())
        b.rampSeconds = std::max(0.f, a["rampSeconds"].get<float>());
      if (a.contains("pad") && a["pad"].is_string()) {
        b.hasPad = parsePadAxis(a["pad"].get<std::string>(), b.pad, b.padInverted);
        if (!b.hasPad) sp::log::warn("Controls: unknown pad axis in ", b.name);
      }
      c.axes.push_back(std::move(b));
    }
  }
  if (j.contains("buttons") && j["buttons"].is_array()) {
    c.buttons.clear();
    for (const auto& e : j["buttons"]) {
      if (!e.is_object() || !e.contains("action") || !e["action"].is_string()) {
        sp::log::warn("Controls: a button without an action is left out");
        continue;
      }
      ButtonBinding b;
      b.action = e["action"].get<std::string>();
      b.keys = keysOf(e.value("keys", nlohmann::json::array()), b.action);
      for (const auto& p : e.value("pad", nlohmann::json::array())) {
        PadButton pb;
        if (p.is_string() && parsePadButton(p.get<std::string>(), pb)) b.pad.push_back(pb);
      }
      if (e.contains("padKey") && e["padKey"].is_string())
        parseKey(e["padKey"].get<std::string>(), b.padKey);
      for (const auto& w : e.value("widgets", nlohmann::json::array()))
        if (w.is_string()) b.widgets.push_back(w.get<std::string>());
      c.buttons.push_back(std::move(b));
    }
  }
  if (j.contains("help") && j["help"].is_array())
    for (const auto& h : j["help"])
      if (h.is_array() && h.size() == 2 && h[0].is_string() && h[1].is_string())
        c.help.emplace_back(h[0].get<std::string>(), h[1].get<std::string>());
  return c;
}

}  // namespace sp::render
