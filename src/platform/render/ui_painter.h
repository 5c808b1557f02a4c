#pragma once
// 2D drawing on top of the 3D frame: rectangles, images, polygons and text with a font atlas.
// Coordinates are window pixels, y down. Backed by Dear ImGui's draw lists; no ImGui type
// shows here.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace sp::render {

class UiPainter {
 public:
  UiPainter();
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Needs a current GL context. Fonts come from the system; without them, a built-in one.
  bool init(std::string& error);
  void begin(int width, int height);
  // Draws everything painted since begin().
  void end();

  void rect(Vec2 min, Vec2 max, Vec4 colour, float rounding = 0.f);
  void rectOutline(Vec2 min, Vec2 max, Vec4 colour, float thickness = 1.f, float rounding = 0.f);
  void line(Vec2 a, Vec2 b, Vec4 colour, float thickness = 1.f);
  void circle(Vec2 centre, float radius, Vec4 colour);
  // A convex polygon, points in order.
  void polygon(const std::vector<Vec2>& points, Vec4 colour);
  // A textured quad; texture is a GL texture name.
  void image(unsigned texture, Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, Vec4 tint);
  // Four corners (tl, tr, br, bl) of a possibly rotated quad.
  void imageQuad(unsigned texture, const Vec2 corners[4], const Vec2 uvs[4], Vec4 tint);
  void quad(const Vec2 corners[4], Vec4 colour);
  // Triangles, three points each; texture 0 draws them flat.
  void triangles(unsigned texture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                 Vec4 tint);

  // Text of one style: pixel height, bold or regular; the top-left corner at pos.
  void text(Vec2 pos, float size, bool bold, Vec4 colour, std::string_view text);
  Vec2 measure(float size, bool bold, std::string_view text) const;

  void pushClip(Vec2 min, Vec2 max);
  void popClip();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace sp::render
