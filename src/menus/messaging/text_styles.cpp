#include "menus/messaging/text_styles.h"

const char* textStyleName(TextStyles s) {
  static const char* names[] = {"HeadingStyleA", "HeadingStyleB", "HeadingStyleC",
                                "ContentStyleA", "ContentStyleB", "ContentStyleC",
                                "ButtonStyleA",  "ButtonStyleB",  "ButtonStyleC"};
  int i = static_cast<int>(s);
  return i >= 0 && i < 9 ? names[i] : "?";
}

std::optional<Style> GameUIStyleManager::GetStyle(TextStyles styleEnum) const {
  auto i = static_cast<std::size_t>(styleEnum);
  if (i < styles.size()) return styles[i];
  sp::log::error("1988 : Style With Enum ", textStyleName(styleEnum),
                 "Not Found , Array out of bounds");
  return std::nullopt;
}

void StyleApplier::onCreate() {
  if (!myText) myText = getComponent<sp::Text>();
}

void StyleApplier::onEnabled() {
  GameUIStyleManager* manager = GameUIStyleManager::Instance();
  if (!manager || !myText) return;
  std::optional<Style> style = manager->GetStyle(myStyle);
  if (!style) return;
  sp::Text& t = *myText;
  t.font = style->font;
  t.color = style->fontColor;
  t.fontSize = style->fontSize;
  if (style->ifShadow) t.object().getOrAddComponent<sp::TextShadow>().color = style->shadowColor;
  if (style->ifOutline) t.object().getOrAddComponent<sp::TextOutline>().color = style->outlineColor;
}
