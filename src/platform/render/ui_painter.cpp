/*
 * Draws flat shapes, images and text in pixel coordinates by adding them to Dear ImGui's
 * background draw list. init creates a private context, its fonts and the OpenGL backend. Each
 * frame then runs begin, the drawing calls, and end, which sends the collected geometry to GL.
 * Later calls paint over earlier ones, and most shapes with no opacity are dropped before they
 * reach the list.
 */
#include "platform/render/ui_painter.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cstdint>
#include <filesystem>

#include "platform/core/log.h"

namespace sp::render {

namespace {

const char* kRegularFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               "/usr/share/fonts/TTF/DejaVuSans.ttf"};
const char* kBoldFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                            "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"};
// Text is drawn from one atlas size; smaller text is the atlas scaled down.
constexpr float kAtlasPixels = 64.f;

// Clamps each channel to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
ImU32 toColour(Vec4 c) {
  auto ch = [](float v) { return static_cast<int>(math::clamp01(v) * 255.f + 0.5f); };
  return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}
ImVec2 v(Vec2 p) {
  return ImVec2(p.x, p.y);
}

// Returns the first font in the list that exists and loads, or nullptr.
ImFont* loadFont(ImGuiIO& io, const char* const* paths, size_t n) {
  // Pairs of first and last character, ended by 0. Static because ImGui keeps the pointer and
  // reads it later, when the atlas is built.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0};
  for (size_t i = 0; i < n; ++i) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as a missing file instead of throwing.
    if (!std::filesystem::exists(paths[i], ec)) continue;
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    if (ImFont* f = io.Fonts->AddFontFromFileTTF(paths[i], kAtlasPixels, &cfg, ranges)) return f;
  }
  return nullptr;
}

}  // namespace

struct UiPainter::State {
  ImGuiContext* ctx = nullptr;
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
  // True only once the OpenGL backend has started, so the destructor does not shut down one that
  // never did.
  bool backend = false;
  bool inFrame = false;
  // Belongs to the current context and the current frame, so drawing calls go between begin and
  // end.
  ImDrawList* list() { return ImGui::GetBackgroundDrawList(); }
  // The backend is shut down first, as it works on the context that is destroyed after it.
  ~State() {
    if (!ctx) return;
    ImGui::SetCurrentContext(ctx);
    if (backend) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(ctx);
  }
};

UiPainter::UiPainter() = default;
UiPainter::~UiPainter() = default;

bool UiPainter::init(std::string& error) {
  s_ = std::make_unique<State>();
  IMGUI_CHECKVERSION();
  s_->ctx = ImGui::CreateContext();
  ImGui::SetCurrentContext(s_->ctx);
  ImGuiIO& io = ImGui::GetIO();
  // With no file names ImGui writes no settings or log file to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  s_->regular = loadFont(io, kRegularFonts, std::size(kRegularFonts));
  s_->bold = loadFont(io, kBoldFonts, std::size(kBoldFonts));
  if (!s_->regular) {
    sp::log::warn("No system font found; the interface uses the built-in pixel font");
    ImFontConfig cfg;
    cfg.SizePixels = 13.f;
    s_->regular = io.Fonts->AddFontDefault(&cfg);
  }
  // Bold text falls back to the regular face, so both pointers are set after this line.
  if (!s_->bold) s_->bold = s_->regular;
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "the 2D drawing backend does not start";
    return false;
  }
  s_->backend = true;
  return true;
}

void UiPainter::begin(int width, int height) {
  if (!s_) return;
  ImGui::SetCurrentContext(s_->ctx);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  // A fixed step: the drawing here does not depend on ImGui's clock.
  io.DeltaTime = 1.f / 60.f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  s_->inFrame = true;
}

void UiPainter::end() {
  // Does nothing without a matching begin, so a second end in a row is harmless.
  if (!s_ || !s_->inFrame) return;
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  s_->inFrame = false;
}

void UiPainter::rect(Vec2 min, Vec2 max, Vec4 colour, float rounding) {
  if (colour.a <= 0.f) return;
  s_->list()->AddRectFilled(v(min), v(max), toColour(colour), rounding);
}

void UiPainter::rectOutline(Vec2 min, Vec2 max, Vec4 colour, float thickness, float rounding) {
  if (colour.a <= 0.f) return;
  s_->list()->AddRect(v(min), v(max), toColour(colour), rounding, 0, thickness);
}

void UiPainter::line(Vec2 a, Vec2 b, Vec4 colour, float thickness) {
  s_->list()->AddLine(v(a), v(b), toColour(colour), thickness);
}

void UiPainter::circle(Vec2 centre, float radius, Vec4 colour) {
  if (colour.a <= 0.f) return;
  s_->list()->AddCircleFilled(v(centre), radius, toColour(colour), 0);
}

// The fill is right only for convex outlines. Fewer than three points draw nothing.
void UiPainter::polygon(const std::vector<Vec2>& points, Vec4 colour) {
  if (points.size() < 3 || colour.a <= 0.f) return;
  std::vector<ImVec2> pts;
  pts.reserve(points.size());
  for (auto& p : points) pts.push_back(v(p));
  s_->list()->AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), toColour(colour));
}

// The GL texture id travels inside ImTextureID, and the OpenGL backend turns it back into an id
// when it draws.
void UiPainter::image(unsigned texture, Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, Vec4 tint) {
  if (tint.a <= 0.f) return;
  s_->list()->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), v(min),
                       v(max), v(uv0), v(uv1), toColour(tint));
}

// Corner i takes uv[i], and the corners go round the outline, so rotated images work too.
void UiPainter::imageQuad(unsigned texture, const Vec2 c[4], const Vec2 uv[4], Vec4 tint) {
  if (tint.a <= 0.f) return;
  s_->list()->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)),
                           v(c[0]), v(c[1]), v(c[2]), v(c[3]), v(uv[0]), v(uv[1]), v(uv[2]),
                           v(uv[3]), toColour(tint));
}

void UiPainter::quad(const Vec2 c[4], Vec4 colour) {
  if (colour.a <= 0.f) return;
  s_->list()->AddQuadFilled(v(c[0]), v(c[1]), v(c[2]), v(c[3]), toColour(colour));
}

// Takes three points per triangle, with no sharing of vertices. Without a texture, or when uvs and
// pts differ in length, it fills with the plain tint.
void UiPainter::triangles(unsigned texture, const std::vector<Vec2>& pts,
                          const std::vector<Vec2>& uvs, Vec4 tint) {
  if (tint.a <= 0.f || pts.size() < 3) return;
  ImDrawList* l = s_->list();
  ImU32 col = toColour(tint);
  bool textured = texture != 0 && uvs.size() == pts.size();
  if (textured)
    l->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)));
  // Drops an incomplete last triangle: 7 points draw 6.
  int n = static_cast<int>(pts.size() / 3 * 3);
  // Reserves exactly what the loop writes; the two counts must stay equal to the number of writes.
  l->PrimReserve(n, n);
  // Untextured vertices sample the white pixel of the font atlas, which leaves the tint unchanged.
  ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  // Read after PrimReserve, which may restart the numbering, and before the loop, since each
  // written vertex raises the counter.
  auto base = static_cast<ImDrawIdx>(l->_VtxCurrentIdx);
  for (int i = 0; i < n; ++i) {
    l->PrimWriteVtx(v(pts[i]), textured ? v(uvs[i]) : white, col);
    l->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
  }
  if (textured) l->PopTextureID();
}

void UiPainter::text(Vec2 pos, float size, bool bold, Vec4 colour, std::string_view t) {
  if (t.empty() || colour.a <= 0.f || size <= 0.f) return;
  ImFont* f = bold ? s_->bold : s_->regular;
  s_->list()->AddText(f, size, v(pos), toColour(colour), t.data(), t.data() + t.size());
}

// Empty text still has the height of a line, so size 20 gives (0, 20). The huge width limit and
// the wrap width of 0 keep the text from being cut or wrapped.
Vec2 UiPainter::measure(float size, bool bold, std::string_view t) const {
  if (!s_ || t.empty()) return Vec2(0.f, size);
  ImFont* f = bold ? s_->bold : s_->regular;
  ImVec2 r = f->CalcTextSizeA(size, 1e9f, 0.f, t.data(), t.data() + t.size());
  return Vec2(r.x, r.y);
}

// The new rectangle is intersected with the one in force, so nested clips only shrink the area.
// Each call needs its own popClip.
void UiPainter::pushClip(Vec2 min, Vec2 max) {
  s_->list()->PushClipRect(v(min), v(max), true);
}

void UiPainter::popClip() {
  s_->list()->PopClipRect();
}

}  // namespace sp::render
