/*
 * Fills in a sprite's missing region and name from its texture, and keeps an image's fill in
 * range.
 */
#include "platform/ui/image.h"

namespace sp {

std::shared_ptr<const Sprite> Sprite::create(std::shared_ptr<const Texture> texture,
                                             PixelRect region, Vec2 pivot, std::string name) {
  auto s = std::make_shared<Sprite>();
  // One empty side is enough to take the whole texture; with no texture the region is 0 by 0.
  if (region.width <= 0.f || region.height <= 0.f) {
    region = {0.f, 0.f, texture ? static_cast<float>(texture->width()) : 0.f,
              texture ? static_cast<float>(texture->height()) : 0.f};
  }
  // Must come before the texture is moved into the sprite, as it may read the texture's name.
  s->name = name.empty() && texture ? texture->name : std::move(name);
  s->texture = std::move(texture);
  s->region = region;
  s->pivot = pivot;
  return s;
}

void Image::setFillAmount(float f) {
  fill_ = f != f ? 0.f : math::clamp01(f);  // NaN reads as empty
}

}  // namespace sp
