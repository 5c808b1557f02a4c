#pragma once
// Small builders for the menu's widgets: rectangles placed in reference units from the
// parent's pivot, labels with an outline, coloured buttons.
#include <string>

#include "audio/play_button_click_sound.h"
#include "menus/main/back_step.h"
#include "menus/messaging/yelk_button_ext.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace scenes::ui {

inline sp::SceneObject& widget(sp::SceneObject& parent, const std::string& name, sp::Vec2 at,
                               sp::Vec2 size) {
  sp::SceneObject& o = parent.createChild(name);
  o.addComponent<sp::UiRect>(size.x, size.y).setLocalPositionScaled(at);
  return o;
}

// Adds a new image component on each call, so it is meant for an object without one; a panel
// already has its own.
inline sp::Image& fill(sp::SceneObject& o, sp::Vec4 colour) {
  auto& image = o.addComponent<sp::Image>();
  image.color = colour;
  return image;
}

inline sp::SceneObject& panel(sp::SceneObject& parent, const std::string& name, sp::Vec2 at,
                              sp::Vec2 size, sp::Vec4 colour) {
  sp::SceneObject& o = widget(parent, name, at, size);
  fill(o, colour);
  return o;
}

// The text goes on the object passed in, not on a child, so a button's caption shares the button's
// rectangle.
inline sp::Text& text(sp::SceneObject& o, const std::string& caption, int size,
                      sp::Vec4 colour = sp::Color::white()) {
  auto& t = o.addComponent<sp::Text>();
  t.setText(caption);
  t.fontSize = size;
  t.color = colour;
  o.addComponent<sp::TextOutline>();
  return t;
}

inline sp::Text& label(sp::SceneObject& parent, const std::string& name, const std::string& caption,
                       sp::Vec2 at, sp::Vec2 size, int fontSize,
                       sp::Vec4 colour = sp::Color::white()) {
  return text(widget(parent, name, at, size), caption, fontSize, colour);
}

// Comes without a listener or a click sound; the caller adds what it needs through the returned
// reference.
inline sp::Button& button(sp::SceneObject& parent, const std::string& name,
                          const std::string& caption, sp::Vec2 at, sp::Vec2 size, sp::Vec4 colour,
                          int fontSize = 26) {
  sp::SceneObject& o = panel(parent, name, at, size, colour);
  text(o, caption, fontSize);
  return o.addComponent<sp::Button>();
}

// The same with a click listener and the menu's click sound.
inline sp::Button& clickButton(sp::SceneObject& parent, const std::string& name,
                               const std::string& caption, sp::Vec2 at, sp::Vec2 size,
                               sp::Vec4 colour, std::function<void()> onClick, int fontSize = 26) {
  sp::SceneObject& o = panel(parent, name, at, size, colour);
  text(o, caption, fontSize);
  auto& b = o.addComponent<YelkButtonExt>();
  // An empty function adds no listener, so a caller can pass none and attach one later through the
  // returned button.
  if (onClick) b.addListener(std::move(onClick));
  o.addComponent<PlayButtonClickSound>();
  return b;
}

// A horizontal fill bar (a dial): dark track, coloured fill from 0.
inline sp::Image& bar(sp::SceneObject& parent, const std::string& name, sp::Vec2 at, sp::Vec2 size,
                      sp::Vec4 colour) {
  // The track is the parent and the fill a child of the same size. The fill is what the caller
  // gets back, to drive with setFillAmount: on a bar 200 units wide, 0.5 shows 100 of them.
  sp::SceneObject& track = panel(parent, name, at, size, sp::Color::rgb(0.08f, 0.08f, 0.12f));
  auto& f = fill(widget(track, "Fill", {0.f, 0.f}, size), colour);
  f.type = sp::ImageType::Filled;
  f.fillMethod = sp::FillMethod::Horizontal;
  f.setFillAmount(0.f);
  return f;
}

// Escape on `screen` presses `back`.
inline BackStep& backStep(sp::SceneObject& screen, sp::Button& back,
                          int layer = back_layer::kScreen) {
  auto& step = screen.addComponent<BackStep>();
  step.backButton = &back;
  step.layer = layer;
  return step;
}

}  // namespace scenes::ui
