#pragma once
// Small builders for the level's screens: panels, labels, buttons and bars at reference
// positions (1280 × 720, origin bottom-left for canvases, offsets from the parent's centre).
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace scenes::gameplay::hud {

sp::SceneObject& panel(sp::SceneObject& parent, const std::string& name, sp::Vec2 at, sp::Vec2 size,
                       const sp::Vec4& color);
sp::Text& label(sp::SceneObject& parent, const std::string& name, const std::string& text,
                sp::Vec2 at, sp::Vec2 size, int fontSize, const sp::Vec4& color = {1, 1, 1, 1});
sp::Button& button(sp::SceneObject& parent, const std::string& name, const std::string& text,
                   sp::Vec2 at, sp::Vec2 size, const sp::Vec4& color,
                   std::function<void()> onClick = {});
// A bar: a dark back and a filled front image, returned.
sp::Image& bar(sp::SceneObject& parent, const std::string& name, sp::Vec2 at, sp::Vec2 size,
               const sp::Vec4& color);

}  // namespace scenes::gameplay::hud
