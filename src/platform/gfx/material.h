#pragma once
// A material: colour, main texture, emission (switch, colour, texture) and named extras.
// Renderers share one until a caller asks for its own copy (MeshRenderer::material()).
#include <map>
#include <memory>
#include <string>

#include "platform/gfx/texture.h"
#include "platform/math/math.h"

namespace sp {

// Colours are linear RGBA in 0..1.
struct Color {
  static constexpr Vec4 white() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Vec4 black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Vec4 red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Vec4 green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Vec4 blue() { return {0.f, 0.f, 1.f, 1.f}; }
  static constexpr Vec4 yellow() { return {1.f, 0.92f, 0.016f, 1.f}; }
  static constexpr Vec4 clear() { return {0.f, 0.f, 0.f, 0.f}; }
  static Vec4 rgb(float r, float g, float b, float a = 1.f) { return {r, g, b, a}; }
};

class Material {
 public:
  Material() = default;
  explicit Material(std::string name, const Vec4& color = Color::white())
      : name(std::move(name)), color(color) {}

  std::shared_ptr<Material> clone() const;

  std::string name;
  Vec4 color = Color::white();
  TexturePtr mainTexture;
  Vec2 mainTextureOffset{0.f};
  Vec2 mainTextureScale{1.f};
  bool emissionEnabled = false;
  Vec4 emissionColor = Color::black();
  TexturePtr emissionTexture;
  // Other named values a game script or renderer agrees on.
  std::map<std::string, Vec4> colors;
  std::map<std::string, float> floats;
  std::map<std::string, TexturePtr> textures;

  // The colour a flat renderer shows: base colour, plus emission when it is on.
  Vec4 shownColor() const;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace sp
