#pragma once
// Images: a sprite tinted by a colour, optionally filled to a fraction; raw images show a whole
// texture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace sp {

// A region of a texture with a pivot (fractions of the region).
struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  PixelRect region;
  Vec2 pivot{0.5f, 0.5f};

  // The whole texture when the region is empty.
  static std::shared_ptr<const Sprite> create(std::shared_ptr<const Texture> texture,
                                              PixelRect region = {}, Vec2 pivot = {0.5f, 0.5f},
                                              std::string name = "");
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  SP_COMPONENT(Image)
 public:
  std::shared_ptr<const Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool preserveAspect = false;

  float fillAmount() const { return fill_; }
  // Kept within 0..1.
  void setFillAmount(float f);

 private:
  float fill_ = 1.f;
};

class RawImage : public Graphic {
  SP_COMPONENT(RawImage)
 public:
  std::shared_ptr<const Texture> texture;
  // Part of the texture shown, in 0..1 texture coordinates.
  PixelRect uvRect{0.f, 0.f, 1.f, 1.f};
};

}  // namespace sp
