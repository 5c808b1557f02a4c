#pragma once
// Text labels and their effects.
#include <string>

#include "platform/ui/graphic.h"

namespace sp {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
  SP_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string initial) : text_(std::move(initial)) { raycastTarget = false; }

  const std::string& text() const { return text_; }
  // At debug level every change is logged with the object's path, so headless runs show
  // what a player would read.
  void setText(std::string text);
  // Markup ("<b>", "<color=yellow>", "<link=...>") is kept verbatim; the flag says whether
  // the drawing reads it.
  bool richText = true;
  std::string font = "Default";
  int fontSize = 24;
  TextAlignment alignment = TextAlignment::MiddleCenter;

  // The text as a player sees it: without markup when rich text is on.
  std::string visibleText() const;

 private:
  std::string text_;
};

// Removes the markup tags of rich text.
std::string stripMarkup(const std::string& text);

class TextShadow : public Component {
  SP_COMPONENT(TextShadow)
 public:
  Vec4 color{0.f, 0.f, 0.f, 0.5f};
  Vec2 distance{1.f, -1.f};
};

class TextOutline : public Component {
  SP_COMPONENT(TextOutline)
 public:
  Vec4 color{0.f, 0.f, 0.f, 0.5f};
  Vec2 distance{1.f, -1.f};
};

}  // namespace sp
