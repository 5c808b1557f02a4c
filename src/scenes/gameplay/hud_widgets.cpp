/*
 * Small builders for HUD elements, each making a named child with a sized and placed rectangle and
 * returning the part that callers go on to configure.
 */
#include "scenes/gameplay/hud_widgets.h"

#include "platform/ui/ui_rect.h"

namespace scenes::gameplay::hud {

sp::SceneObject& panel(sp::SceneObject& parent, const std::string& name, sp::Vec2 at, sp::Vec2 size,
                       const sp::Vec4& color) {
  auto& o = parent.createChild(name);
  o.addComponent<sp::UiRect>(size.x, size.y).setLocalPositionScaled(at);
  // A fully transparent colour adds no Image at all, so such a panel is a plain container and has
  // no image to recolour later.
  if (color.a > 0.f) o.addComponent<sp::Image>().color = color;
  return o;
}

sp::Text& label(sp::SceneObject& parent, const std::string& name, const std::string& text,
                sp::Vec2 at, sp::Vec2 size, int fontSize, const sp::Vec4& color) {
  auto& o = parent.createChild(name);
  o.addComponent<sp::UiRect>(size.x, size.y).setLocalPositionScaled(at);
  auto& t = o.addComponent<sp::Text>(text);
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

sp::Button& button(sp::SceneObject& parent, const std::string& name, const std::string& text,
                   sp::Vec2 at, sp::Vec2 size, const sp::Vec4& color,
                   std::function<void()> onClick) {
  auto& o = parent.createChild(name);
  o.addComponent<sp::UiRect>(size.x, size.y).setLocalPositionScaled(at);
  o.addComponent<sp::Image>().color = color;
  // The caption shares the object with the background image; an empty text adds no Text component.
  if (!text.empty()) {
    auto& t = o.addComponent<sp::Text>(text);
    t.fontSize = 22;
    t.color = sp::Color::white();
  }
  auto& b = o.addComponent<sp::Button>();
  // Without a handler the button is still usable: callers add their own through the returned
  // reference.
  if (onClick) b.onClick.add(std::move(onClick));
  return b;
}

// Returns the fill, not the background, which is the fill's parent; healthSlider in the form
// controls relies on that nesting. The fill is 4 units smaller each way, so a 240 by 18 bar has a
// 236 by 14 fill.
sp::Image& bar(sp::SceneObject& parent, const std::string& name, sp::Vec2 at, sp::Vec2 size,
               const sp::Vec4& color) {
  auto& back = panel(parent, name, at, size, sp::Color::rgb(0.08f, 0.08f, 0.1f, 0.8f));
  auto& fillObj = back.createChild("Fill");
  fillObj.addComponent<sp::UiRect>(size.x - 4.f, size.y - 4.f);
  auto& img = fillObj.addComponent<sp::Image>();
  img.color = color;
  img.type = sp::ImageType::Filled;
  img.fillMethod = sp::FillMethod::Horizontal;
  return img;
}

}  // namespace scenes::gameplay::hud
