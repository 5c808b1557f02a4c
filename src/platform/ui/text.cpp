/*
 * Stores a label's text and strips its tags for display when richText is on.
 */
#include "platform/ui/text.h"

namespace sp {

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (Log::enabled(LogLevel::Debug) && isAlive())
    log::debug("Label ", object().path(), " = \"", text_, "\"");
}

std::string stripMarkup(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      // A '<' with no '>' after it stays: "a <b>c" gives "a c", "a < b" is kept whole.
      std::size_t close = text.find('>', i);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string Text::visibleText() const {
  return richText ? stripMarkup(text_) : text_;
}

}  // namespace sp
