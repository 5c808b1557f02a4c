#include "scenes/balance_tags.h"

#include <cmath>

#include "platform/gfx/texture.h"
#include "scenes/ui_build.h"

namespace scenes::ui {

namespace {

// A round coin: a rim darker than its face.
std::shared_ptr<const sp::Sprite> coinSprite() {
  static std::shared_ptr<const sp::Sprite> sprite = [] {
    const int n = 32;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4), 0);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f;
        const float r = std::sqrt(dx * dx + dy * dy);
        std::uint8_t* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
        if (r > n / 2.f - 0.5f) continue;
        const bool rim = r > n / 2.f - 4.f;
        p[0] = rim ? 200 : 255;
        p[1] = rim ? 140 : 210;
        p[2] = rim ? 20 : 60;
        p[3] = 255;
      }
    return sp::Sprite::create(sp::Texture::fromRgba("CoinIcon", n, n, px), {}, {0.5f, 0.5f},
                              "CoinIcon");
  }();
  return sprite;
}

}  // namespace

const char* balanceName(Balance b) {
  switch (b) {
    case Balance::cash:
      return "CASH";
    case Balance::nitro:
      return "NITRO";
    case Balance::coins:
      return "COINS";
    case Balance::gems:
      return "GEMS";
  }
  return "?";
}

sp::Vec4 balanceColour(Balance b) {
  switch (b) {
    case Balance::cash:
      return sp::Color::rgb(0.3f, 0.85f, 0.35f);
    case Balance::nitro:
      return sp::Color::rgb(0.95f, 0.45f, 0.9f);
    case Balance::coins:
      return sp::Color::rgb(1.f, 0.82f, 0.2f);
    case Balance::gems:
      return sp::Color::rgb(0.3f, 0.9f, 1.f);
  }
  return sp::Color::white();
}

sp::SceneObject& balanceTag(sp::SceneObject& parent, const std::string& name, Balance b,
                            sp::Vec2 at, float size) {
  sp::SceneObject* icon = nullptr;
  switch (b) {
    case Balance::cash:  // a banknote
      icon = &panel(parent, name, at, {size * 1.4f, size * 0.8f}, balanceColour(b));
      label(*icon, "Sign", "$", {0.f, 0.f}, {size, size * 0.8f}, static_cast<int>(size * 0.6f),
            sp::Color::rgb(0.05f, 0.3f, 0.1f));
      break;
    case Balance::nitro:  // a bottle
      icon = &panel(parent, name, at, {size * 0.55f, size}, balanceColour(b));
      panel(*icon, "Neck", {0.f, size * 0.6f}, {size * 0.25f, size * 0.2f}, balanceColour(b));
      break;
    case Balance::coins:  // a round coin
      icon = &widget(parent, name, at, {size, size});
      fill(*icon, sp::Color::white()).sprite = coinSprite();
      break;
    case Balance::gems:  // a diamond
      icon = &panel(parent, name, at, {size * 0.8f, size * 0.8f}, balanceColour(b));
      icon->transform().setLocalEulerAngles({0.f, 0.f, 45.f});
      break;
  }
  // The caption stays upright whatever the icon's turn.
  label(parent, name + "Name", balanceName(b), {at.x, at.y - size * 0.5f - 9.f},
        {size * 1.6f, 16.f}, 12, balanceColour(b));
  return *icon;
}

}  // namespace scenes::ui
