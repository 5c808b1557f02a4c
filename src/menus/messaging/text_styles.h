#pragma once
// The game's text styles: a style per heading, content and button kind, kept by one manager and
// applied by each label that names its style.
#include <optional>
#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "platform/ui/text.h"

enum class TextStyles {
  HeadingStyleA = 0,
  HeadingStyleB = 1,
  HeadingStyleC = 2,
  ContentStyleA = 3,
  ContentStyleB = 4,
  ContentStyleC = 5,
  ButtonStyleA = 6,
  ButtonStyleB = 7,
  ButtonStyleC = 8
};
const char* textStyleName(TextStyles s);

struct Style {
  std::string font = "Default";
  int fontSize = 24;
  sp::Vec4 fontColor{1.f, 1.f, 1.f, 1.f};
  bool ifShadow = false;
  sp::Vec4 shadowColor{0.f, 0.f, 0.f, 0.5f};
  bool ifOutline = false;
  sp::Vec4 outlineColor{0.f, 0.f, 0.f, 0.5f};
};

class GameUIStyleManager : public Singleton<GameUIStyleManager> {
  SP_COMPONENT(GameUIStyleManager)
 public:
  // Indexed by TextStyles.
  std::vector<Style> styles;

  // The style, or none (logged) when the array has no entry for it.
  std::optional<Style> GetStyle(TextStyles styleEnum) const;

 protected:
  void OnApplicationQuitCallback() override {}
  void OnEnableCallback() override {}
};

class StyleApplier : public sp::Component {
  SP_COMPONENT(StyleApplier)
 public:
  TextStyles myStyle = TextStyles::HeadingStyleA;
  sp::Ref<sp::Text> myText{"myText"};

  void onCreate() override;
  void onEnabled() override;
};
