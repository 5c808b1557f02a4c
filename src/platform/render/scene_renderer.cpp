#include "platform/render/scene_renderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/render/mesh_data.h"

namespace sp::render {

namespace {

constexpr int kMaxPointLights = 8;

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColour;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec3 vEmission;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = transpose(inverse(mat3(m))) * aNormal;
  vUv = aUv * vec2(iEmission.w, iEmission.w);
  vColour = iColour;
  vEmission = iEmission.xyz;
  gl_Position = uViewProj * w;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec3 vEmission;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uGround;
uniform vec3 uEye;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec3 uPointColour[8];
uniform int uFog;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
uniform int uTextured;
uniform sampler2D uTex;
out vec4 fragColour;
void main() {
  vec3 n = normalize(vNormal);
  vec4 base = vColour;
  if (uTextured != 0) base *= texture(uTex, vUv);
  // Sky from above, ground bounce from below.
  vec3 light = mix(uGround, uAmbient, n.y * 0.5 + 0.5);
  light += uSunColour * max(dot(n, -uSunDir), 0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i].xyz - vWorld;
    float dist = length(d);
    float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
    light += uPointColour[i] * fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0);
  }
  vec3 c = base.rgb * light + vEmission;
  if (uFog != 0) {
    float f = clamp((length(vWorld - uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    c = mix(c, uFogColour, f);
  }
  fragColour = vec4(c, base.a);
}
)";

const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
out vec4 fragColour;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6))
                        : mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
  float sun = max(dot(dir, -uSunDir), 0.0);
  c += uSunColour * pow(sun, 400.0) * 2.0;
  fragColour = vec4(c, 1.0);
}
)";

GLuint compile(GLenum type, const char* src, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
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

GLuint link(const char* vs, const char* fs, std::string& error) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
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

struct Instance {
  float model[16];
  float colour[4];
  float emission[4];  // rgb emission, w the texture repeat
};

struct Mesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
};

struct Texture {
  GLuint id = 0;
  std::uint64_t version = 0;
  std::uint64_t lastUsedFrame = 0;
};

}  // namespace

struct SceneRenderer::State {
  GLuint lit = 0, sky = 0, skyVao = 0, instanceVbo = 0;
  std::size_t instanceCapacity = 0;
  std::array<Mesh, static_cast<size_t>(Primitive::Count)> meshes{};
  std::map<const void*, Texture> textures;
  std::uint64_t frame = 0;
  std::map<std::string, GLint> uniforms;
  std::vector<Instance> scratch;
  std::vector<const DrawItem*> order;

  GLint u(GLuint program, const char* name) {
    std::string key = std::to_string(program) + name;
    auto it = uniforms.find(key);
    if (it != uniforms.end()) return it->second;
    return uniforms[key] = glGetUniformLocation(program, name);
  }

  ~State() {
    for (auto& m : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteVertexArrays(1, &skyVao);
    glDeleteProgram(lit);
    glDeleteProgram(sky);
  }
};

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::init(std::string& error) {
  s_ = std::make_unique<State>();
  s_->lit = link(kLitVertex, kLitFragment, error);
  if (!s_->lit) return false;
  s_->sky = link(kSkyVertex, kSkyFragment, error);
  if (!s_->sky) return false;
  glGenVertexArrays(1, &s_->skyVao);
  glGenBuffers(1, &s_->instanceVbo);
  for (size_t i = 0; i < s_->meshes.size(); ++i) {
    MeshData data = buildPrimitive(static_cast<Primitive>(i));
    Mesh& m = s_->meshes[i];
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
    for (int c = 0; c < 6; ++c) {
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
  return true;
}

unsigned SceneRenderer::textureFor(const TextureImage& img) {
  if (!s_ || !img.key || !img.rgba || img.width <= 0 || img.height <= 0) return 0;
  Texture& t = s_->textures[img.key];
  t.lastUsedFrame = s_->frame;
  if (t.id && t.version == img.version) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img.rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  t.version = img.version;
  return t.id;
}

void SceneRenderer::draw(const SceneView& view, int w, int h) {
  stats_ = {};
  if (!s_ || w <= 0 || h <= 0) return;
  State& s = *s_;
  ++s.frame;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const Vec4& bg = view.camera.backgroundColour;
  glClearColor(bg.r, bg.g, bg.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!view.hasCamera) return;

  Mat4 viewProj = projectionMatrix(view.camera, float(w) / float(h)) * viewMatrix(view.camera);
  Vec3 sunDir = glm::length(view.sunDirection) > 1e-5f ? glm::normalize(view.sunDirection)
                                                       : Vec3(0.f, -1.f, 0.f);
  Vec3 sunColour = view.hasSun ? view.sunColour * view.sunIntensity : Vec3(0.f);

  if (view.camera.drawSky) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(s.sky);
    Mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(s.u(s.sky, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(s.u(s.sky, "uTop"), 1, glm::value_ptr(view.skyTop));
    glUniform3fv(s.u(s.sky, "uHorizon"), 1, glm::value_ptr(view.skyHorizon));
    glUniform3fv(s.u(s.sky, "uGround"), 1,
                 glm::value_ptr(view.fog ? view.fogColour : view.groundColour));
    glUniform3fv(s.u(s.sky, "uSunDir"), 1, glm::value_ptr(sunDir));
    glUniform3fv(s.u(s.sky, "uSunColour"), 1, glm::value_ptr(sunColour));
    glBindVertexArray(s.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Outward-wound faces appear clockwise through a left-handed view.
  glFrontFace(GL_CW);
  GLuint p = s.lit;
  glUseProgram(p);
  glUniformMatrix4fv(s.u(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(s.u(p, "uSunDir"), 1, glm::value_ptr(sunDir));
  glUniform3fv(s.u(p, "uSunColour"), 1, glm::value_ptr(sunColour));
  glUniform3fv(s.u(p, "uAmbient"), 1, glm::value_ptr(view.ambient));
  Vec3 ground = view.ambient * 0.45f;
  glUniform3fv(s.u(p, "uGround"), 1, glm::value_ptr(ground));
  glUniform3fv(s.u(p, "uEye"), 1, glm::value_ptr(view.camera.position));
  glUniform1i(s.u(p, "uFog"), view.fog ? 1 : 0);
  glUniform3fv(s.u(p, "uFogColour"), 1, glm::value_ptr(view.fogColour));
  glUniform2f(s.u(p, "uFogRange"), view.fogStart, std::max(view.fogEnd, view.fogStart + 0.01f));
  glUniform1i(s.u(p, "uTex"), 0);

  // The nearest lights to the eye take the few slots.
  std::vector<const PointLight*> lights;
  for (const auto& l : view.pointLights)
    if (l.intensity > 0.f && l.range > 0.f) lights.push_back(&l);
  std::sort(lights.begin(), lights.end(), [&](const PointLight* a, const PointLight* b) {
    return glm::length(a->position - view.camera.position) <
           glm::length(b->position - view.camera.position);
  });
  int count = std::min<int>(static_cast<int>(lights.size()), kMaxPointLights);
  std::array<Vec4, kMaxPointLights> pos{};
  std::array<Vec3, kMaxPointLights> col{};
  for (int i = 0; i < count; ++i) {
    pos[i] = Vec4(lights[i]->position, lights[i]->range);
    col[i] = lights[i]->colour * lights[i]->intensity;
  }
  glUniform1i(s.u(p, "uPointCount"), count);
  glUniform4fv(s.u(p, "uPointPos"), kMaxPointLights, glm::value_ptr(pos[0]));
  glUniform3fv(s.u(p, "uPointColour"), kMaxPointLights, glm::value_ptr(col[0]));

  // Opaque first, grouped by shape and texture; see-through after, far to near.
  s.order.clear();
  for (const auto& item : view.items)
    if (item.primitive < Primitive::Count) s.order.push_back(&item);
  stats_.items = static_cast<int>(s.order.size());
  auto split = std::stable_partition(s.order.begin(), s.order.end(),
                                     [](const DrawItem* d) { return d->colour.a >= 0.999f; });
  std::stable_sort(s.order.begin(), split, [](const DrawItem* a, const DrawItem* b) {
    if (a->primitive != b->primitive) return a->primitive < b->primitive;
    return a->texture.key < b->texture.key;
  });
  Vec3 eye = view.camera.position;
  std::stable_sort(split, s.order.end(), [&](const DrawItem* a, const DrawItem* b) {
    return glm::length(Vec3(a->model[3]) - eye) > glm::length(Vec3(b->model[3]) - eye);
  });
  s.scratch.resize(s.order.size());
  for (size_t i = 0; i < s.order.size(); ++i) {
    const DrawItem& d = *s.order[i];
    Instance& in = s.scratch[i];
    std::copy(glm::value_ptr(d.model), glm::value_ptr(d.model) + 16, in.model);
    std::copy(glm::value_ptr(d.colour), glm::value_ptr(d.colour) + 4, in.colour);
    in.emission[0] = d.emission.r;
    in.emission[1] = d.emission.g;
    in.emission[2] = d.emission.b;
    in.emission[3] = d.textureScale.x;
  }
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
  if (s.scratch.size() > s.instanceCapacity) {
    s.instanceCapacity = std::max<std::size_t>(s.scratch.size() * 2, 256);
    glBufferData(GL_ARRAY_BUFFER, s.instanceCapacity * sizeof(Instance), nullptr, GL_STREAM_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, s.instanceCapacity * sizeof(Instance), nullptr, GL_STREAM_DRAW);
  }
  if (!s.scratch.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, s.scratch.size() * sizeof(Instance), s.scratch.data());

  glActiveTexture(GL_TEXTURE0);
  size_t opaqueEnd = static_cast<size_t>(split - s.order.begin());
  auto runBatch = [&](size_t first, size_t n) {
    const DrawItem& d = *s.order[first];
    Mesh& m = s.meshes[static_cast<size_t>(d.primitive)];
    GLuint tex = textureFor(d.texture);
    glUniform1i(s.u(p, "uTextured"), tex ? 1 : 0);
    if (tex) glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(m.vao);
    // Point the per-instance attributes at this batch.
    for (int c = 0; c < 6; ++c)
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
  for (size_t i = 0; i < opaqueEnd;) {
    size_t j = i + 1;
    while (j < opaqueEnd && s.order[j]->primitive == s.order[i]->primitive &&
           s.order[j]->texture.key == s.order[i]->texture.key)
      ++j;
    runBatch(i, j - i);
    i = j;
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
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);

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
