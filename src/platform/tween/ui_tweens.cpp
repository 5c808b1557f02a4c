/*
 * Builds tweens for widget properties. Most factories share one pattern: the first callback stores
 * the current value in a shared `from`, and the second blends from it to the target by the eased
 * progress k. The value is read in the callback, not when the factory is called, and the shared
 * pointer lets both callbacks use the same storage after the factory returns. The callbacks hold
 * the widget by reference, so they must not run once it is gone. The text tweens rebuild the whole
 * string at each step instead.
 */
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "platform/tween/targets.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/opacity_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace sp::tween {

Tween fadeTo(OpacityGroup& g, float alpha, float duration) {
  auto from = std::make_shared<float>();
  return makeTween(
      &g, duration, [&g, from] { *from = g.alpha(); },
      [&g, from, alpha](float k) { g.setAlpha(*from + (alpha - *from) * k); });
}

// Writes the alpha directly, so an ease that overshoots is not clamped here, unlike a group's
// setAlpha.
Tween fadeTo(Graphic& g, float alpha, float duration) {
  auto from = std::make_shared<float>();
  return makeTween(
      &g, duration, [&g, from] { *from = g.color.a; },
      [&g, from, alpha](float k) { g.color.a = *from + (alpha - *from) * k; });
}

// Blends alpha along with the colour; beside a fadeTo on the same widget, whichever applies last
// in the frame sets the alpha.
Tween colorTo(Graphic& g, Vec4 to, float duration) {
  auto from = std::make_shared<Vec4>();
  return makeTween(
      &g, duration, [&g, from] { *from = g.color; },
      [&g, from, to](float k) { g.color = *from + (to - *from) * k; });
}

Tween fillTo(Image& image, float fill, float duration) {
  auto from = std::make_shared<float>();
  return makeTween(
      &image, duration, [&image, from] { *from = image.fillAmount(); },
      [&image, from, fill](float k) { image.setFillAmount(*from + (fill - *from) * k); });
}

// Moves through setNormalizedPosition, so each step that changes the position also raises the
// view's onValueChanged.
Tween scrollTo(ScrollView& view, Vec2 to, float duration) {
  auto from = std::make_shared<Vec2>();
  return makeTween(
      &view, duration, [&view, from] { *from = view.normalizedPosition(); },
      [&view, from, to](float k) { view.setNormalizedPosition(*from + (to - *from) * k); });
}

Tween scrollHorizontalTo(ScrollView& view, float h, float duration) {
  auto from = std::make_shared<float>();
  return makeTween(
      &view, duration, [&view, from] { *from = view.horizontalNormalizedPosition(); },
      [&view, from, h](float k) { view.setHorizontalNormalizedPosition(*from + (h - *from) * k); });
}

Tween scrollVerticalTo(ScrollView& view, float v, float duration) {
  auto from = std::make_shared<float>();
  return makeTween(
      &view, duration, [&view, from] { *from = view.verticalNormalizedPosition(); },
      [&view, from, v](float k) { view.setVerticalNormalizedPosition(*from + (v - *from) * k); });
}

namespace {

char randomFrom(const char* set) {
  int n = static_cast<int>(std::char_traits<char>::length(set));
  // Needs range to leave out its upper end: index n is the terminating null.
  return set[random().range(0, n)];
}

constexpr const char* kDigits = "0123456789";
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The first `visible` characters of `s`; with markup, tags come whole and cost nothing.
std::string prefixOf(const std::string& s, int visible, bool markup) {
  if (!markup) return s.substr(0, std::min<std::size_t>(s.size(), visible));
  std::string out;
  int shown = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A '<' with no '>' after it is plain text and counts as visible.
    if (s[i] == '<') {
      std::size_t close = s.find('>', i);
      if (close != std::string::npos) {
        out.append(s, i, close - i + 1);
        i = close;
        continue;
      }
    }
    // Tested after the tags, so a closing tag right behind the last shown character still gets in:
    // "<b>Hi</b>" gives "<b>H" for 1 and the whole string for 2.
    if (shown == visible) break;
    out += s[i];
    ++shown;
  }
  return out;
}

int visibleLength(const std::string& s, bool markup) {
  return static_cast<int>(markup ? stripMarkup(s).size() : s.size());
}

}  // namespace

// Needs no start callback, as the caller gives the first number. From 0 to 10, k = 0.46 shows 5,
// the rounded 4.6.
Tween countTo(Text& label, long long from, long long to, float duration, bool scramble) {
  std::string target = std::to_string(to);
  return makeTween(&label, duration, {}, [&label, from, to, target, scramble](float k) {
    if (k >= 1.f) {
      label.setText(target);
      return;
    }
    long long v = std::llround(static_cast<double>(from) + static_cast<double>(to - from) * k);
    std::string s = std::to_string(v);
    if (scramble && v != to) {
      // Digits that already match the target (counted from the right) stay; the rest churn.
      for (std::size_t i = 0; i < s.size(); ++i) {
        // Counting from the right compares units with units: 150 on the way to 250 keeps its 5 and
        // 0 while the 1 churns. A minus sign is never replaced.
        std::size_t fromRight = s.size() - 1 - i;
        bool settled = fromRight < target.size() && target[target.size() - 1 - fromRight] == s[i];
        if (!settled && std::isdigit(static_cast<unsigned char>(s[i]))) s[i] = randomFrom(kDigits);
      }
    }
    label.setText(s);
  });
}

// Types the target over the text found at the start, from left to right. "HELLO" over "abcdefg" at
// k = 0.5 shows floor(2.5) = 2 new characters and the old rest: "HEcdefg".
Tween typeText(Text& label, std::string target, float duration, bool richText, bool scramble) {
  auto old = std::make_shared<std::string>();
  return makeTween(
      &label, duration, [&label, old] { *old = label.text(); },
      [&label, old, target, richText, scramble](float k) {
        if (k >= 1.f) {
          label.setText(target);
          return;
        }
        int len = visibleLength(target, richText);
        int shown = static_cast<int>(std::floor(len * k));
        std::string s = prefixOf(target, shown, richText);
        if (scramble) {
          // A target of only digits and minus signs churns with digits, so a number keeps looking
          // like one.
          bool digits = target.find_first_not_of("0123456789-") == std::string::npos;
          // Fills up to the target's visible length, so the number of visible characters stays the
          // same while typing.
          for (int i = shown; i < len; ++i) s += randomFrom(digits ? kDigits : kLetters);
        } else if (static_cast<int>(old->size()) > shown) {
          s += old->substr(shown);
        }
        label.setText(s);
      });
}

}  // namespace sp::tween
