#include "platform/render/widgets_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/rich_text.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/ui.h"

namespace sp::render {

namespace {

Vec4 vec(const Vec4& c) {
  return c;
}

struct Frame {
  UiPainter& painter;
  SceneRenderer& textures;
  float height;  // window height, for the flip to y-down
  // Canvas pixels (y up) to window pixels (y down).
  Vec2 toWindow(Vec2 p) const { return {p.x, height - p.y}; }
};

// Returns 0 for an empty texture, which the drawing routines take as "fill with the plain tint".
// The revision goes along with the address so that changed pixels can be told from ones already
// uploaded.
unsigned uploadUiTexture(SceneRenderer& r, const Texture& t) {
  if (t.empty()) return 0;
  return r.textureFor({&t, t.revision(), t.width(), t.height(), t.pixels().data()});
}

// The four corners (top-left, top-right, bottom-right, bottom-left on screen) of a rect
// turned about its centre.
void corners(const Frame& f, const PixelRect& r, float degrees, Vec2 out[4]) {
  Vec2 c = r.center();
  Vec2 h{r.width * 0.5f, r.height * 0.5f};
  // The turn is made with y still up, so positive degrees go counter-clockwise on screen. For a
  // 100x50 rect at the origin turned by 90, the top-left offset (-50, 25) becomes (-25, -50),
  // which is canvas (25, -25).
  Vec2 local[4] = {{-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}};
  float a = degrees * math::kDegToRad, cs = std::cos(a), sn = std::sin(a);
  for (int i = 0; i < 4; ++i) {
    Vec2 p{local[i].x * cs - local[i].y * sn, local[i].x * sn + local[i].y * cs};
    out[i] = f.toWindow(c + p);
  }
}

void drawImage(const Frame& f, const UiDrawItem& item, const Image& img) {
  PixelRect r = item.rect;
  Vec4 tint = vec(item.color);
  unsigned tex = 0;
  // Texture coordinates of the picture's bottom-left and top-right corners; texture rows run
  // from the top, sprite regions from the bottom-left.
  Vec2 uvMin{0.f, 1.f}, uvMax{1.f, 0.f};
  if (img.sprite && img.sprite->texture) {
    const Texture& t = *img.sprite->texture;
    tex = uploadUiTexture(f.textures, t);
    PixelRect reg = img.sprite->region;
    float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
    // A region without area stands for the whole texture.
    if (reg.width <= 0.f || reg.height <= 0.f) reg = {0.f, 0.f, tw, th};
    // An empty texture leaves tex at 0, which also keeps its zero size out of these divisions.
    if (tex) {
      // V falls as y rises. In a 256x128 texture, region x 64, y 32, 64 wide and 32 high gives
      // uvMin (0.25, 0.75) and uvMax (0.5, 0.5).
      uvMin = {reg.x / tw, 1.f - reg.y / th};
      uvMax = {(reg.x + reg.width) / tw, 1.f - (reg.y + reg.height) / th};
    }
    // Shrinks the rect about its centre along whichever side is too long. A 64x32 region wants 2;
    // in a 100x100 rect (have 1) the height drops to 50 and y moves up by 25.
    if (img.preserveAspect && reg.height > 0.f && r.height > 0.f) {
      float want = reg.width / reg.height, have = r.width / r.height;
      Vec2 c = r.center();
      if (have > want)
        r.width = r.height * want;
      else
        r.height = r.width / want;
      r.x = c.x - r.width * 0.5f;
      r.y = c.y - r.height * 0.5f;
    }
  }
  float fill = img.type == ImageType::Filled ? img.fillAmount() : 1.f;
  if (fill <= 0.f) return;
  auto uvAt = [&](Vec2 t) {  // t: 0..1 across the rect, y up
    return Vec2(uvMin.x + (uvMax.x - uvMin.x) * t.x, uvMin.y + (uvMax.y - uvMin.y) * t.y);
  };
  // A full pie skips this branch and is drawn as an ordinary quad below.
  if (img.type == ImageType::Filled && img.fillMethod == FillMethod::Radial360 && fill < 1.f) {
    // A pie from the top, clockwise, as triangles from the centre.
    std::vector<Vec2> pts, uvs;
    // 48 slices make a full turn, so a quarter fill uses 12 of 7.5 degrees each; tiny fills still
    // get two.
    int steps = std::max(2, static_cast<int>(std::ceil(fill * 48)));
    auto at = [&](float turn) {
      // Turn 0 is straight up, and subtracting makes growing turns run clockwise: turn 0.25 gives
      // angle 0, the middle of the right edge.
      float a = math::kPi * 0.5f - turn * 2.f * math::kPi;
      // The edge of the rect along that angle.
      Vec2 d{std::cos(a), std::sin(a)};
      // Stretches the direction until its larger component is 0.5, which lands on the border. At
      // turn 0.125 both are about 0.707, so the point is the corner (1, 1). Sine and cosine are
      // never both zero, so the divisor isn't either.
      float s = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
      return Vec2(0.5f + d.x * s, 0.5f + d.y * s);
    };
    for (int i = 0; i < steps; ++i) {
      Vec2 t[3] = {{0.5f, 0.5f}, at(fill * i / steps), at(fill * (i + 1) / steps)};
      for (auto& q : t) {
        // Position and texture coordinate come from the same fraction, so the picture stays in
        // place while the pie uncovers it.
        pts.push_back(f.toWindow({r.x + q.x * r.width, r.y + q.y * r.height}));
        uvs.push_back(uvAt(q));
      }
    }
    f.painter.triangles(tex, pts, uvs, tint);
    return;
  }
  // The shown part as fractions of the rect. A horizontal fill of 0.4 keeps the left 40%, a
  // vertical one the bottom 40%; uvAt crops the texture equally, so the picture is cut off rather
  // than squeezed.
  Vec2 t0{0.f, 0.f}, t1{1.f, 1.f};
  if (img.type == ImageType::Filled && img.fillMethod == FillMethod::Horizontal) t1.x = fill;
  if (img.type == ImageType::Filled && img.fillMethod == FillMethod::Vertical) t1.y = fill;
  PixelRect part{r.x + t0.x * r.width, r.y + t0.y * r.height, (t1.x - t0.x) * r.width,
                 (t1.y - t0.y) * r.height};
  if (std::abs(item.rotationDegrees) < 0.01f) {
    Vec2 tl = f.toWindow({part.x, part.y + part.height});
    Vec2 br = f.toWindow({part.x + part.width, part.y});
    if (tex) {
      Vec2 uvTl = uvAt({t0.x, t1.y}), uvBr = uvAt({t1.x, t0.y});
      f.painter.image(tex, tl, br, uvTl, uvBr, tint);
    } else {
      f.painter.rect(tl, br, tint);
    }
    return;
  }
  Vec2 c[4];
  corners(f, part, item.rotationDegrees, c);
  if (tex) {
    // Same corner order as corners(): top-left, top-right, bottom-right, bottom-left.
    Vec2 uv[4] = {uvAt({t0.x, t1.y}), uvAt({t1.x, t1.y}), uvAt({t1.x, t0.y}), uvAt({t0.x, t0.y})};
    f.painter.imageQuad(tex, c, uv, tint);
  } else {
    f.painter.quad(c, tint);
  }
}

void drawRawImage(const Frame& f, const UiDrawItem& item, const RawImage& img) {
  Vec4 tint = vec(item.color);
  unsigned tex = img.texture ? uploadUiTexture(f.textures, *img.texture) : 0;
  Vec2 c[4];
  corners(f, item.rect, item.rotationDegrees, c);
  if (!tex) {
    f.painter.quad(c, tint);
    return;
  }
  const PixelRect& u = img.uvRect;
  Vec2 uv[4] = {
      {u.x, u.y + u.height}, {u.x + u.width, u.y + u.height}, {u.x + u.width, u.y}, {u.x, u.y}};
  f.painter.imageQuad(tex, c, uv, tint);
}

// One word in one style, with the spaces before it; width is measured at this size, in window
// pixels.
struct Piece {
  std::string text;
  bool bold;
  Vec4 colour;
  float size;
  float width;
};
// Width is the sum of the pieces' widths, height the largest piece size.
struct Line {
  std::vector<Piece> pieces;
  float width = 0.f;
  float height = 0.f;
};

// Greedy word wrap across styled runs. It starts with one line, so lines.back() is valid from the
// outset. A line may mix runs, because a new run continues on the current line.
std::vector<Line> layout(UiPainter& p, const std::vector<TextRun>& runs, Vec4 base, float scale,
                         float baseSize, float maxWidth) {
  std::vector<Line> lines(1);
  for (const TextRun& run : runs) {
    // A run's own colour still takes the base alpha, so fading the widget fades coloured words
    // too.
    Vec4 colour = run.colour ? Vec4(Vec3(*run.colour), run.colour->a * base.a) : base;
    float size = (run.size ? *run.size : baseSize) * scale;
    size_t i = 0;
    while (i < run.text.size()) {
      if (run.text[i] == '\n') {
        lines.push_back({});
        ++i;
        continue;
      }
      // A word with the spaces before it.
      size_t j = i;
      while (j < run.text.size() && run.text[j] == ' ') ++j;
      while (j < run.text.size() && run.text[j] != ' ' && run.text[j] != '\n') ++j;
      // "a bb" splits into "a" and " bb". The character at i is not a newline, so j always moves
      // past i and the loop ends.
      std::string word = run.text.substr(i, j - i);
      float w = p.measure(size, run.bold, word).x;
      Line* line = &lines.back();
      // The half pixel absorbs rounding in measured widths: with a limit of 100, a line reaching
      // 100.4 stays whole. A word too wide for an empty line is placed there anyway, and a
      // maxWidth of 0 or less turns wrapping off.
      if (maxWidth > 0.f && line->width + w > maxWidth + 0.5f && !line->pieces.empty()) {
        lines.push_back({});
        line = &lines.back();
        // Spaces at the break are dropped so the new line starts flush, which means the width has
        // to be measured again.
        size_t k = word.find_first_not_of(' ');
        word = k == std::string::npos ? "" : word.substr(k);
        w = p.measure(size, run.bold, word).x;
      }
      line->pieces.push_back({word, run.bold, colour, size, w});
      line->width += w;
      line->height = std::max(line->height, size);
      i = j;
    }
  }
  // Lines without pieces, as between two newlines, still take up one line of the base size.
  for (Line& l : lines)
    if (l.height <= 0.f) l.height = baseSize * scale;
  return lines;
}

void drawText(const Frame& f, const UiDrawItem& item, const Text& text) {
  const std::string& s = text.text();
  if (s.empty()) return;
  float scale = item.canvas ? item.canvas->scaleFactor() : 1.f;
  Vec4 base = vec(item.color);
  std::vector<TextRun> runs;
  if (text.richText)
    runs = parseRichText(s);
  else
    runs.push_back({s});
  auto lines =
      layout(f.painter, runs, base, scale, static_cast<float>(text.fontSize), item.rect.width);
  constexpr float kLineSpacing = 1.15f;
  float total = 0.f;
  for (auto& l : lines) total += l.height * kLineSpacing;
  // Relies on the alignment values running row by row in threes: 5 gives column 2, row 1, which is
  // middle right.
  int a = static_cast<int>(text.alignment);
  int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  const PixelRect& r = item.rect;
  // Window y of the block's top.
  float top = f.height - (r.y + r.height);
  // Text taller than its rect makes this negative, so it spills equally above and below.
  if (row == 1) top += (r.height - total) * 0.5f;
  if (row == 2) top += r.height - total;

  // Draws the whole block shifted by offset. An override replaces each piece's colour but is
  // multiplied by its alpha, so shadows and outlines fade with the text.
  auto drawAll = [&](Vec2 offset, const Vec4* override) {
    float y = top;
    for (const Line& l : lines) {
      float x = r.x;
      if (col == 1) x += (r.width - l.width) * 0.5f;
      if (col == 2) x += r.width - l.width;
      // Puts half the extra spacing above the line: a 20 pixel line advances 23 and starts 1.5
      // down.
      float lineTop = y + (l.height * kLineSpacing - l.height) * 0.5f;
      for (const Piece& pc : l.pieces) {
        Vec4 c = override ? Vec4(Vec3(*override), override->a * pc.colour.a) : pc.colour;
        // Smaller runs sit on the line's baseline.
        f.painter.text({x + offset.x, lineTop + (l.height - pc.size) * 0.8f + offset.y}, pc.size,
                       pc.bold, c, pc.text);
        x += pc.width;
      }
      y += l.height * kLineSpacing;
    }
  };
  const SceneObject& o = text.object();
  // Shadow, then outline, then the text itself, since later drawing covers earlier. The shadow's y
  // is negated because its distance is y up and the offset is y down.
  if (auto* sh = o.getComponent<TextShadow>(); sh && sh->isActiveAndEnabled()) {
    Vec4 c = vec(sh->color);
    drawAll({sh->distance.x * scale, -sh->distance.y * scale}, &c);
  }
  if (auto* ol = o.getComponent<TextOutline>(); ol && ol->isActiveAndEnabled()) {
    Vec4 c = vec(ol->color);
    float dx = std::abs(ol->distance.x) * scale, dy = std::abs(ol->distance.y) * scale;
    for (Vec2 d : {Vec2(dx, dy), Vec2(-dx, dy), Vec2(dx, -dy), Vec2(-dx, -dy)}) drawAll(d, &c);
  }
  drawAll({0.f, 0.f}, nullptr);
}

}  // namespace

void drawWidgets(Engine& engine, UiPainter& painter, SceneRenderer& textures, int width, int height,
                 std::vector<DrawnWidget>* drawn) {
  if (drawn) drawn->clear();
  UiSystem& ui = UiSystem::of(engine);
  if (ui.screenWidth() != float(width) || ui.screenHeight() != float(height))
    ui.setScreenSize(float(width), float(height));
  Frame f{painter, textures, float(height)};
  for (const UiDrawItem& item : ui.drawList()) {
    if (item.color.a <= 0.f || !item.graphic) continue;
    // Scrolled wholly out of its scroll view: not drawn at all.
    const PixelRect& c = item.clip;
    const PixelRect& r0 = item.rect;
    if (item.clipped && (r0.x >= c.x + c.width || c.x >= r0.x + r0.width ||
                         r0.y >= c.y + c.height || c.y >= r0.y + r0.height))
      continue;
    if (drawn) {
      DrawnWidget d;
      d.path = item.graphic->object().path();
      const PixelRect& r = item.rect;
      d.rect = {r.x, float(height) - (r.y + r.height), r.width, r.height};
      d.colour = item.color;
      if (auto* img = dynamic_cast<const Image*>(item.graphic)) {
        d.kind = "image";
        if (img->type == ImageType::Filled) d.fill = img->fillAmount();
      } else if (auto* t = dynamic_cast<const Text*>(item.graphic)) {
        d.kind = "text";
        d.text = t->richText ? t->visibleText() : t->text();
      } else {
        d.kind = "rawImage";
      }
      drawn->push_back(std::move(d));
    }
    if (item.clipped)
      painter.pushClip({c.x, float(height) - (c.y + c.height)},
                       {c.x + c.width, float(height) - c.y});
    switch (item.kind) {
      case UiDrawItem::Kind::Image:
        if (auto* img = dynamic_cast<const Image*>(item.graphic)) drawImage(f, item, *img);
        break;
      case UiDrawItem::Kind::RawImage:
        if (auto* img = dynamic_cast<const RawImage*>(item.graphic)) drawRawImage(f, item, *img);
        break;
      case UiDrawItem::Kind::Text:
        if (auto* t = dynamic_cast<const Text*>(item.graphic)) drawText(f, item, *t);
        break;
    }
    if (item.clipped) painter.popClip();
  }
}

}  // namespace sp::render
