#include "platform/render/scene_renderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/render/mesh_data.h"

namespace sp::render {

namespace {

// The fragment shader's uPointPos and uPointColour arrays have this length written out as 8, so
// the numbers must change together. Each light also takes one bit of an item's mask.
constexpr int kMaxPointLights = 8;

// Software rasterisers spend their time per pixel, in interpolating and shading, so the work
// goes to the vertices: sun, sky light, fog and the nearby point lights per vertex (the shapes
// are flat-faced or small, and a lit ground tile takes the finest grid, so it looks the same).
// The plain and lit variants hand the pixel a finished colour; the textured one multiplies in
// the texture.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColour;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iExtra;
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uGround;
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
#ifdef POINTS
uniform vec4 uPointPos[8];
uniform vec3 uPointColour[8];
#endif
out vec4 vColour;
#ifdef TEXTURED
out vec3 vAdd;
out vec2 vUv;
#endif
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  // Rotation times scale: dividing by the squared axis lengths gives the normal's direction
  // without a matrix inverse per vertex.
  mat3 r = mat3(m);
  vec3 s2 = vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2]));
  vec3 n = normalize(r * (aNormal / max(s2, vec3(1e-8))));
  vec3 light = mix(uGround, uAmbient, n.y * 0.5 + 0.5) + uSunColour * max(dot(n, -uSunDir), 0.0);
  float fog = uFog != 0 ? clamp((length(w.xyz - uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
#ifdef POINTS
  // Only the lights whose reach touches this item (a bit each, nearest first).
  int lights = int(iExtra.x);
  for (int i = 0; (lights >> i) != 0; ++i) {
    if (((lights >> i) & 1) == 0) continue;
    vec3 d = uPointPos[i].xyz - w.xyz;
    float dist = length(d);
    float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
    light += uPointColour[i] * fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0);
  }
#endif
#ifdef TEXTURED
  // The fog folded in here: the pixel is the texel times one colour plus another.
  vColour = vec4(iColour.rgb * light * (1.0 - fog), iColour.a);
  vAdd = iEmission.rgb * (1.0 - fog) + uFogColour * fog;
  vUv = aUv * iExtra.yz;
#else
  vColour = vec4(mix(iColour.rgb * light + iEmission.rgb, uFogColour, fog), iColour.a);
#endif
  gl_Position = uViewProj * w;
}
)";

const char* kLitFragment = R"(
in vec4 vColour;
#ifdef TEXTURED
in vec3 vAdd;
in vec2 vUv;
uniform sampler2D uTex;
#endif
out vec4 fragColour;
void main() {
#ifdef TEXTURED
  vec4 t = texture(uTex, vUv);
  fragColour = vec4(vColour.rgb * t.rgb + vAdd, vColour.a * t.a);
#else
  fragColour = vColour;
#endif
}
)";

// The sky is a grid over the screen with a colour per vertex: the pixels only interpolate.
const char* kSkyVertex = R"(
layout(location = 0) in vec2 aNdc;
uniform mat3 uCamRot;
uniform vec2 uTan;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColour;
void main() {
  vec3 dir = normalize(uCamRot * vec3(aNdc.x * uTan.x, aNdc.y * uTan.y, 1.0));
  vColour = dir.y >= 0.0 ? mix(uHorizon, uTop, sqrt(dir.y))
                         : mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
  gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vColour;
out vec4 fragColour;
void main() {
  fragColour = vec4(vColour, 1.0);
}
)";

// Cells, not vertices: 24 by 24 cells need 25 by 25 = 625 vertices and 24 * 24 * 6 = 3456 indices.
constexpr int kSkyColumns = 24, kSkyRows = 24;

// Returns 0 on failure, with the driver's log in error and the shader object already deleted. On
// success the caller owns the shader.
GLuint compile(GLenum type, const std::string& src, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader does not compile: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Puts the version line and the defines ahead of both sources, because GLSL wants #version before
// anything else. Returns a program the caller owns, or 0 with error set and nothing left
// allocated.
GLuint link(const char* vs, const char* fs, const std::string& defines, std::string& error) {
  std::string head = "#version 330 core\n" + defines;
  GLuint v = compile(GL_VERTEX_SHADER, head + vs, error);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, head + fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // A shader attached to a program is only marked for deletion here and goes away with the
  // program, so both the success and failure paths below are covered.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shaders do not link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Copied to the GPU byte for byte: 28 floats, 112 bytes, read as vec4 attributes at locations 3 to
// 9. The order of the fields must follow iM0 to iExtra in the vertex shader.
struct Instance {
  float model[16];
  float colour[4];
  float emission[4];  // rgb emission
  float extra[4];     // x: bit mask of the point lights that reach it; y, z: texture repeat
};
// Instance holds 28 floats, and 28 / 4 = 7. A new field has to be a multiple of four floats and
// needs this count and the shader's inputs changed too.
constexpr int kInstanceVec4s = 7;

struct Mesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
};

struct GlTexture {
  GLuint id = 0;
  std::uint64_t version = 0;
  std::uint64_t lastUsedFrame = 0;
};

// Bits that combine into an index for State::lit: textured and lit by points is 1 | 2 = 3, hence
// four variants.
enum Variant { kPlain = 0, kTextured = 1, kPoints = 2, kVariants = 4 };

struct Entry {
  const DrawItem* item;
  int mask;     // point lights reaching it
  int variant;  // Variant bits
  int detail;   // mesh detail level, 0 finest
  float dist2;  // from the eye
};

// The six planes of the view volume (normals inward), from the combined matrix.
struct Frustum {
  std::array<Vec4, 6> planes;
  explicit Frustum(const Mat4& m) {
    Vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    for (int i = 0; i < 3; ++i) {
      planes[2 * i] = row[3] + row[i];
      planes[2 * i + 1] = row[3] - row[i];
    }
    for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-8f);
  }
  bool sees(const Vec3& c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

bool isRound(Primitive p) {
  return p == Primitive::Sphere || p == Primitive::Capsule || p == Primitive::Cylinder;
}

// A plane wider than this is drawn as tiles of at most this size, each culled and lit on its
// own: one ground plane would reach every point light and pay for all of them in every pixel.
constexpr float kPlaneTile = 32.f;
constexpr int kMaxTilesPerSide = 24;

// Radius on screen, in pixels, from which each coarser level takes over.
constexpr float kDetailPixels[kDetailLevels - 1] = {40.f, 14.f};

}  // namespace

struct SceneRenderer::State {
  std::array<GLuint, kVariants> lit{};
  GLuint sky = 0, skyVao = 0, skyVbo = 0, skyEbo = 0, instanceVbo = 0, sampler = 0;
  GLsizei skyIndexCount = 0;
  std::size_t instanceCapacity = 0;
  std::array<std::array<Mesh, kDetailLevels>, static_cast<size_t>(Primitive::Count)> meshes{};
  // The reduced-resolution target of the 3D view; the HUD is drawn at the window's own.
  GLuint fbo = 0, colourRb = 0, depthRb = 0;
  int fboW = 0, fboH = 0;
  struct Batch {
    size_t first, count;
  };
  std::vector<Batch> batches;
  std::vector<DrawItem> tiles;
  std::array<std::array<MeshData, kDetailLevels>, static_cast<size_t>(Primitive::Count)> shapes;
  std::map<const void*, GlTexture> textures;
  std::uint64_t frame = 0;
  std::map<std::pair<GLuint, std::string>, GLint> uniforms;
  std::vector<Instance> scratch;
  std::vector<Entry> order;

  // Asks GL once per program and name. A name the program does not use gives -1, which is cached
  // as well, and GL ignores uniform calls on location -1.
  GLint u(GLuint program, const char* name) {
    auto key = std::make_pair(program, std::string(name));
    auto it = uniforms.find(key);
    if (it != uniforms.end()) return it->second;
    return uniforms[key] = glGetUniformLocation(program, name);
  }

  // Makes (or resizes) the off-screen target; false when the driver refuses it.
  bool target(int w, int h) {
    if (fbo && fboW == w && fboH == h) return true;
    if (!fbo) {
      glGenFramebuffers(1, &fbo);
      glGenRenderbuffers(1, &colourRb);
      glGenRenderbuffers(1, &depthRb);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colourRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    fboW = ok ? w : 0;
    fboH = ok ? h : 0;
    return ok;
  }

  ~State() {
    for (auto& levels : meshes)
      for (auto& m : levels) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
      }
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colourRb);
    glDeleteRenderbuffers(1, &depthRb);
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteSamplers(1, &sampler);
    glDeleteBuffers(1, &skyVbo);
    glDeleteBuffers(1, &skyEbo);
    glDeleteVertexArrays(1, &skyVao);
    for (GLuint p : lit) glDeleteProgram(p);
    glDeleteProgram(sky);
  }
};

// Defaulted here rather than in the header because unique_ptr needs the complete State to delete
// it.
SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init(std::string& error) {
  s_ = std::make_unique<State>();
  for (int v = 0; v < kVariants; ++v) {
    std::string defines;
    if (v & kTextured) defines += "#define TEXTURED 1\n";
    if (v & kPoints) defines += "#define POINTS 1\n";
    s_->lit[v] = link(kLitVertex, kLitFragment, defines, error);
    if (!s_->lit[v]) return false;
  }
  s_->sky = link(kSkyVertex, kSkyFragment, "", error);
  if (!s_->sky) return false;

  std::vector<Vec2> grid;
  for (int y = 0; y <= kSkyRows; ++y)
    for (int x = 0; x <= kSkyColumns; ++x)
      grid.emplace_back(-1.f + 2.f * x / kSkyColumns, -1.f + 2.f * y / kSkyRows);
  std::vector<std::uint32_t> idx;
  for (int y = 0; y < kSkyRows; ++y)
    for (int x = 0; x < kSkyColumns; ++x) {
      std::uint32_t a = y * (kSkyColumns + 1) + x, b = a + 1, c = a + kSkyColumns + 1, d = c + 1;
      idx.insert(idx.end(), {a, b, d, a, d, c});
    }
  s_->skyIndexCount = static_cast<GLsizei>(idx.size());
  glGenVertexArrays(1, &s_->skyVao);
  glGenBuffers(1, &s_->skyVbo);
  glGenBuffers(1, &s_->skyEbo);
  glBindVertexArray(s_->skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, s_->skyVbo);
  glBufferData(GL_ARRAY_BUFFER, grid.size() * sizeof(Vec2), grid.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s_->skyEbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(std::uint32_t), idx.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);

  glGenBuffers(1, &s_->instanceVbo);
  // The 3D view reads one texel of one mipmap level per pixel: a quarter of the reads of a
  // filtered one on a software rasteriser. The level keeps far facades from shimmering; near
  // ones show their windows' edges sharp, as the pictures are drawn.
  glGenSamplers(1, &s_->sampler);
  glSamplerParameteri(s_->sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  glSamplerParameteri(s_->sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(s_->sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(s_->sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
  for (size_t i = 0; i < s_->meshes.size(); ++i)
    for (int level = 0; level < kDetailLevels; ++level) {
      s_->shapes[i][level] = buildPrimitive(static_cast<Primitive>(i), level);
      const MeshData& data = s_->shapes[i][level];
      Mesh& m = s_->meshes[i][level];
      glGenVertexArrays(1, &m.vao);
      glGenBuffers(1, &m.vbo);
      glGenBuffers(1, &m.ebo);
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(Vertex), data.vertices.data(),
                   GL_STATIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(std::uint32_t),
                   data.indices.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, normal)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<void*>(offsetof(Vertex, uv)));
      glBindBuffer(GL_ARRAY_BUFFER, s_->instanceVbo);
      for (int c = 0; c < kInstanceVec4s; ++c) {
        GLuint loc = 3 + c;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(sizeof(float) * 4 * c));
        glVertexAttribDivisor(loc, 1);
      }
      m.indexCount = static_cast<GLsizei>(data.indices.size());
    }
  glBindVertexArray(0);
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(e) + " while making the meshes";
    return false;
  }
  warmUp();
  return true;
}

void SceneRenderer::warmUp() {
  // A software rasteriser compiles each shader and state pairing at its first draw, tens of
  // milliseconds each: draw every one once now (a textured, a lit, a see-through and a
  // two-sided item under the sky, straight to the window and through the reduced target), so
  // a level's first frames do not pay for it. The next frame clears it all.
  static const std::uint8_t white[4] = {255, 255, 255, 255};
  SceneView v;
  v.hasCamera = true;
  v.camera.position = {0.f, 1.f, -6.f};
  for (int i = 0; i < 8; ++i) {
    DrawItem d;
    d.primitive = i == 6 ? Primitive::Plane : Primitive::Box;
    d.model = glm::translate(Mat4(1.f), Vec3(-3.5f + i, 0.f, 0.f));
    if (i % 2) d.texture = {white, 1, 1, 1, white};
    if (i == 7) d.colour.a = 0.5f;
    v.items.push_back(d);
  }
  v.pointLights.push_back({{1.f, 0.f, -1.f}, {1.f, 1.f, 1.f}, 1.f, 2.5f});
  draw(v, 64, 64, 1.f);
  draw(v, 64, 64, 0.5f);
  stats_ = {};
}

void SceneRenderer::drawnTriangles(std::vector<Vec3>& out) const {
  out.clear();
  if (!s_) return;
  for (const Entry& e : s_->order) {
    const MeshData& m = s_->shapes[static_cast<size_t>(e.item->primitive)][e.detail];
    for (std::uint32_t i : m.indices)
      out.emplace_back(e.item->model * Vec4(m.vertices[i].position, 1.f));
  }
}

unsigned SceneRenderer::textureFor(const TextureImage& img) {
  if (!s_ || !img.key || !img.rgba || img.width <= 0 || img.height <= 0) return 0;
  GlTexture& t = s_->textures[img.key];
  t.lastUsedFrame = s_->frame;
  if (t.id && t.version == img.version) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img.rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  // One mipmap level per pixel, not a blend of two (the widgets' pictures; the 3D view takes
  // its own sampler).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  t.version = img.version;
  return t.id;
}

void SceneRenderer::draw(const SceneView& view, int windowW, int windowH, float scale) {
  stats_ = {};
  if (!s_ || windowW <= 0 || windowH <= 0) return;
  State& s = *s_;
  ++s.frame;
  // The 3D view at a fraction of the window's pixels, stretched over it at the end.
  scale = std::clamp(std::isfinite(scale) ? scale : 1.f, kMinScale, 1.f);
  int w = std::max(1, static_cast<int>(std::lround(windowW * scale)));
  int h = std::max(1, static_cast<int>(std::lround(windowH * scale)));
  // The target is as large as the window and the view takes its lower-left corner: a new
  // scale is then only a new viewport, with nothing to make again.
  bool offscreen = view.hasCamera && (w != windowW || h != windowH) && s.target(windowW, windowH);
  if (!offscreen) w = windowW, h = windowH;
  stats_.scale = offscreen ? float(h) / float(windowH) : 1.f;
  glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? s.fbo : 0);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // Past the fog's end everything is the fog's colour; over a sky of that colour at the
  // horizon, the sky below the horizon is that colour too, so the clear paints it.
  const bool fogHides = view.hasCamera && view.fog && view.camera.drawSky &&
                        !view.camera.orthographic &&
                        glm::length(view.fogColour - view.skyHorizon) < 0.02f;
  const Vec4 bg = fogHides ? Vec4(view.fogColour, 1.f) : view.camera.backgroundColour;
  glClearColor(bg.r, bg.g, bg.b, 1.f);
  if (offscreen) {
    // Only the corner the view uses.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, w, h);
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  if (!view.hasCamera) return;

  float aspect = float(w) / float(h);
  Mat4 viewProj = projectionMatrix(view.camera, aspect) * viewMatrix(view.camera);
  Vec3 sunDir = glm::length(view.sunDirection) > 1e-5f ? glm::normalize(view.sunDirection)
                                                       : Vec3(0.f, -1.f, 0.f);
  Vec3 sunColour = view.hasSun ? view.sunColour * view.sunIntensity : Vec3(0.f);
  Vec3 eye = view.camera.position;

  const Frustum frustum(viewProj);
  // The nearest lights to the eye take the few slots; a light whose reach is out of view
  // lights nothing that is drawn.
  std::vector<const PointLight*> lights;
  for (const auto& l : view.pointLights)
    if (l.intensity > 0.f && l.range > 0.f && frustum.sees(l.position, l.range))
      lights.push_back(&l);
  std::sort(lights.begin(), lights.end(), [&](const PointLight* a, const PointLight* b) {
    return glm::length(a->position - eye) < glm::length(b->position - eye);
  });
  int count = std::min<int>(static_cast<int>(lights.size()), kMaxPointLights);
  std::array<Vec4, kMaxPointLights> lightPos{};
  std::array<Vec3, kMaxPointLights> lightCol{};
  for (int i = 0; i < count; ++i) {
    lightPos[i] = Vec4(lights[i]->position, lights[i]->range);
    lightCol[i] = lights[i]->colour * lights[i]->intensity;
  }

  // Past the fog's end an item is the fog's colour: over the sky it is invisible.
  const float tanHalf = std::tan(view.camera.fovDegrees * math::kDegToRad * 0.5f);
  // Pixels per world unit at distance 1 (perspective) or anywhere (orthographic).
  const float pixelsPerUnit = view.camera.orthographic
                                  ? 0.5f * h / std::max(view.camera.orthographicSize, 1e-4f)
                                  : 0.5f * h / std::max(tanHalf, 1e-4f);
  s.order.clear();
  s.tiles.clear();
  for (const auto& item : view.items) {
    if (item.primitive != Primitive::Plane || item.texture.key) continue;
    float sx = glm::length(Vec3(item.model[0])), sz = glm::length(Vec3(item.model[2]));
    int nx = std::clamp(static_cast<int>(std::ceil(sx / kPlaneTile)), 1, kMaxTilesPerSide);
    int nz = std::clamp(static_cast<int>(std::ceil(sz / kPlaneTile)), 1, kMaxTilesPerSide);
    if (nx * nz == 1) continue;
    for (int z = 0; z < nz; ++z)
      for (int x = 0; x < nx; ++x) {
        DrawItem t = item;
        Vec3 at(-0.5f + (x + 0.5f) / nx, 0.f, -0.5f + (z + 0.5f) / nz);
        t.model =
            item.model * glm::scale(glm::translate(Mat4(1.f), at), Vec3(1.f / nx, 1.f, 1.f / nz));
        s.tiles.push_back(t);
      }
  }
  auto consider = [&](const DrawItem& item, bool tile) {
    if (item.primitive >= Primitive::Count) return;
    if (!tile && item.primitive == Primitive::Plane && !item.texture.key &&
        (glm::length(Vec3(item.model[0])) > kPlaneTile ||
         glm::length(Vec3(item.model[2])) > kPlaneTile))
      return;  // drawn as its tiles
    ++stats_.items;
    Vec3 centre(item.model[3]);
    // A sphere round the item, for culling, detail and the light reach.
    float radius =
        0.5f * glm::length(Vec3(glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                                glm::length(Vec3(item.model[2]))));
    if (item.primitive == Primitive::Capsule || item.primitive == Primitive::Cylinder)
      radius *= 2.f;
    if (!frustum.sees(centre, radius)) return;
    Vec3 d = centre - eye;
    float dist2 = glm::dot(d, d);
    if (fogHides && dist2 > (view.fogEnd + radius) * (view.fogEnd + radius)) return;
    int detail = 0;
    if (isRound(item.primitive)) {
      float px = radius * pixelsPerUnit /
                 (view.camera.orthographic ? 1.f : std::max(std::sqrt(dist2), 1e-3f));
      while (detail < kDetailLevels - 1 && px < kDetailPixels[detail]) ++detail;
    }
    int mask = 0;
    for (int l = 0; l < count; ++l) {
      float reach = lights[l]->range + radius;
      Vec3 v = lights[l]->position - centre;
      if (glm::dot(v, v) < reach * reach) mask |= 1 << l;
    }
    int variant = (item.texture.key && item.texture.rgba ? kTextured : 0) | (mask ? kPoints : 0);
    // A flat face far from every light needs no inner corners: the sun is the same all over
    // it.
    if ((tile || item.primitive == Primitive::Box) && !mask) detail = 1;
    s.order.push_back({&item, mask, variant, detail, dist2});
  };
  for (const auto& item : view.staticItems) consider(item, false);
  for (const auto& item : view.items) consider(item, false);
  for (const auto& t : s.tiles) consider(t, true);
  stats_.drawn = static_cast<int>(s.order.size());
  auto split = std::stable_partition(s.order.begin(), s.order.end(),
                                     [](const Entry& e) { return e.item->colour.a >= 0.999f; });
  // Opaque: grouped into batches, near to far inside one so hidden pixels fail the depth test
  // before shading. See-through: far to near, one at a time.
  std::sort(s.order.begin(), split, [](const Entry& a, const Entry& b) {
    if (a.variant != b.variant) return a.variant < b.variant;
    if (a.item->primitive != b.item->primitive) return a.item->primitive < b.item->primitive;
    if (a.detail != b.detail) return a.detail < b.detail;
    if (a.item->texture.key != b.item->texture.key)
      return a.item->texture.key < b.item->texture.key;
    return a.dist2 < b.dist2;
  });
  std::stable_sort(split, s.order.end(),
                   [](const Entry& a, const Entry& b) { return a.dist2 > b.dist2; });
  s.scratch.resize(s.order.size());
  for (size_t i = 0; i < s.order.size(); ++i) {
    const DrawItem& d = *s.order[i].item;
    Instance& in = s.scratch[i];
    std::copy(glm::value_ptr(d.model), glm::value_ptr(d.model) + 16, in.model);
    std::copy(glm::value_ptr(d.colour), glm::value_ptr(d.colour) + 4, in.colour);
    in.emission[0] = d.emission.r;
    in.emission[1] = d.emission.g;
    in.emission[2] = d.emission.b;
    in.emission[3] = 0.f;
    in.extra[0] = static_cast<float>(s.order[i].mask);
    in.extra[1] = d.textureScale.x;
    in.extra[2] = d.textureScale.y;
    in.extra[3] = 0.f;
  }
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
  if (s.scratch.size() > s.instanceCapacity)
    s.instanceCapacity = std::max<std::size_t>(s.scratch.size() * 2, 256);
  // Orphaned each frame, so the driver never waits on last frame's copy.
  glBufferData(GL_ARRAY_BUFFER, s.instanceCapacity * sizeof(Instance), nullptr, GL_STREAM_DRAW);
  if (!s.scratch.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, s.scratch.size() * sizeof(Instance), s.scratch.data());

  GLuint current = 0;
  auto use = [&](int variant) {
    GLuint p = s.lit[variant];
    if (p == current) return p;
    current = p;
    glUseProgram(p);
    glUniformMatrix4fv(s.u(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(s.u(p, "uSunDir"), 1, glm::value_ptr(sunDir));
    glUniform3fv(s.u(p, "uSunColour"), 1, glm::value_ptr(sunColour));
    glUniform3fv(s.u(p, "uAmbient"), 1, glm::value_ptr(view.ambient));
    Vec3 ground = view.ambient * 0.45f;
    glUniform3fv(s.u(p, "uGround"), 1, glm::value_ptr(ground));
    glUniform3fv(s.u(p, "uEye"), 1, glm::value_ptr(eye));
    glUniform1i(s.u(p, "uFog"), view.fog ? 1 : 0);
    glUniform3fv(s.u(p, "uFogColour"), 1, glm::value_ptr(view.fogColour));
    glUniform2f(s.u(p, "uFogRange"), view.fogStart, std::max(view.fogEnd, view.fogStart + 0.01f));
    if (variant & kTextured) glUniform1i(s.u(p, "uTex"), 0);
    if (variant & kPoints) {
      glUniform4fv(s.u(p, "uPointPos"), kMaxPointLights, glm::value_ptr(lightPos[0]));
      glUniform3fv(s.u(p, "uPointColour"), kMaxPointLights, glm::value_ptr(lightCol[0]));
    }
    return p;
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Outward-wound faces appear clockwise through a left-handed view.
  glFrontFace(GL_CW);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, s.sampler);
  auto runBatch = [&](size_t first, size_t n) {
    const Entry& e = s.order[first];
    const DrawItem& d = *e.item;
    use(e.variant);
    Mesh& m = s.meshes[static_cast<size_t>(d.primitive)][e.detail];
    if (e.variant & kTextured) glBindTexture(GL_TEXTURE_2D, textureFor(d.texture));
    glBindVertexArray(m.vao);
    // Point the per-instance attributes at this batch.
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    for (int c = 0; c < kInstanceVec4s; ++c)
      glVertexAttribPointer(
          3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
          reinterpret_cast<void*>(first * sizeof(Instance) + sizeof(float) * 4 * c));
    // Planes and quads are seen from both sides.
    bool flat = d.primitive == Primitive::Plane || d.primitive == Primitive::Quad;
    if (flat) glDisable(GL_CULL_FACE);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(n));
    if (flat) glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    stats_.triangles += m.indexCount / 3 * static_cast<int>(n);
  };
  glDisable(GL_BLEND);
  size_t opaqueEnd = static_cast<size_t>(split - s.order.begin());
  s.batches.clear();
  for (size_t i = 0; i < opaqueEnd;) {
    size_t j = i + 1;
    while (j < opaqueEnd && s.order[j].variant == s.order[i].variant &&
           s.order[j].item->primitive == s.order[i].item->primitive &&
           s.order[j].detail == s.order[i].detail &&
           s.order[j].item->texture.key == s.order[i].item->texture.key)
      ++j;
    s.batches.push_back({i, j - i});
    i = j;
  }
  // Front to back between batches too (by each one's nearest item), so the near big shapes
  // fill the depth buffer first and hide what lies behind them before it is shaded.
  std::sort(s.batches.begin(), s.batches.end(), [&](const State::Batch& a, const State::Batch& b) {
    return s.order[a.first].dist2 < s.order[b.first].dist2;
  });
  for (const auto& b : s.batches) runBatch(b.first, b.count);

  // The sky goes after the opaque items, on the pixels they left empty.
  if (view.camera.drawSky && !view.camera.orthographic) {
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(s.sky);
    current = s.sky;
    glm::mat3 rot = glm::mat3_cast(view.camera.rotation);
    float ty = std::tan(view.camera.fovDegrees * math::kDegToRad * 0.5f);
    glUniformMatrix3fv(s.u(s.sky, "uCamRot"), 1, GL_FALSE, glm::value_ptr(rot));
    glUniform2f(s.u(s.sky, "uTan"), ty * aspect, ty);
    glUniform3fv(s.u(s.sky, "uTop"), 1, glm::value_ptr(view.skyTop));
    glUniform3fv(s.u(s.sky, "uHorizon"), 1, glm::value_ptr(view.skyHorizon));
    glUniform3fv(s.u(s.sky, "uGround"), 1,
                 glm::value_ptr(view.fog ? view.fogColour : view.groundColour));
    // Rows of the grid (bottom up) wholly below the horizon are the clear's colour already.
    int firstRow = 0;
    if (fogHides) {
      float tx = ty * aspect;
      auto rowTopUp = [&](int row) {
        float y = -1.f + 2.f * static_cast<float>(row + 1) / kSkyRows;
        float up = -1.f;
        for (float x : {-1.f, 0.f, 1.f})
          up = std::max(up, glm::normalize(rot * Vec3(x * tx, y * ty, 1.f)).y);
        return up;
      };
      while (firstRow < kSkyRows && rowTopUp(firstRow) < -0.02f) ++firstRow;
    }
    glBindVertexArray(s.skyVao);
    const GLsizei perRow = kSkyColumns * 6;
    glDrawElements(GL_TRIANGLES, (kSkyRows - firstRow) * perRow, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(sizeof(std::uint32_t) * firstRow * perRow));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
  }

  if (opaqueEnd < s.order.size()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t i = opaqueEnd; i < s.order.size(); ++i) runBatch(i, 1);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  if (offscreen) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Textures nobody drew for a while give their memory back.
  if (s.frame % 600 == 0) {
    for (auto it = s.textures.begin(); it != s.textures.end();) {
      if (s.frame - it->second.lastUsedFrame > 600) {
        glDeleteTextures(1, &it->second.id);
        it = s.textures.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace sp::render
