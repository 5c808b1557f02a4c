#include "app/replay/digests.h"

#include <cstring>
#include <string_view>

#include "app/replay/start_files.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace app::replay {

namespace {

struct Digest {
  std::uint64_t h = 0xcbf29ce484222325ull;
  template <class V>
  void add(const V& v) {
    h = digest(&v, sizeof(V), h);
  }
  void add(const std::string& s) {
    h = digest(s.data(), s.size(), h);
    add(s.size());
  }
};

void replacePath(nlohmann::json& j, const std::string& from) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (std::size_t at = s.find(from); !from.empty() && at != std::string::npos;
         at = s.find(from, at + 1))
      s.replace(at, from.size(), "<persistent>");
    j = s;
  } else if (j.is_structured()) {
    for (auto& v : j) replacePath(v, from);
  }
}

// What the machine measured rather than what the game did: the window's drawing, and the bot's
// wall-clock times and memory samples. A path's "*" stands for every element of an array.
constexpr const char* kMeasuredFields[] = {
    "/render",
    "/autoplay/soak/longestFrame",
    "/autoplay/soak/memory/*/residentBytes",
    "/autoplay/career/*/wallSeconds",
};

void eraseMeasured(nlohmann::json& j, std::string_view path) {
  if (!j.is_structured() || path.size() < 2) return;
  path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  const std::string_view key = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash);
  if (key == "*" && j.is_array()) {
    for (auto& v : j) eraseMeasured(v, rest);
    return;
  }
  if (!j.is_object()) return;
  auto it = j.find(std::string(key));
  if (it == j.end()) return;
  if (rest.empty())
    j.erase(it);
  else
    eraseMeasured(*it, rest);
}

}  // namespace

std::uint32_t stateDigest(sp::Engine& e) {
  Digest d;
  d.add(e.time().frameCount());
  d.add(e.time().time());
  d.add(e.time().unscaledTime());
  d.add(e.time().timeScale());
  d.add(e.random().peek());
  for (sp::Scene* scene : e.loadedScenes()) {
    d.add(scene->name());
    for (sp::SceneObject* o : scene->allObjects()) {
      d.add(o->name());
      bool active = o->activeInHierarchy();
      d.add(active);
      if (!active) continue;
      sp::Vec3 p = o->transform().position();
      sp::Quat q = o->transform().rotation();
      d.add(p.x), d.add(p.y), d.add(p.z);
      d.add(q.x), d.add(q.y), d.add(q.z), d.add(q.w);
    }
  }
  return static_cast<std::uint32_t>(d.h ^ (d.h >> 32));
}

nlohmann::json comparableDump(nlohmann::json dump, const std::string& persistentDir) {
  if (!dump.is_object()) return dump;
  for (const char* path : kMeasuredFields) eraseMeasured(dump, path);
  std::string dir = persistentDir;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  replacePath(dump, dir);
  return dump;
}

std::uint64_t dumpDigest(const nlohmann::json& dump, const std::string& persistentDir) {
  std::string text = comparableDump(dump, persistentDir).dump();
  std::uint64_t h = digest(text.data(), text.size());
  return h ? h : 1;  // 0 means "no dump"
}

std::vector<std::pair<std::string, std::uint32_t>> sectionDigests(
    const nlohmann::json& dump, const std::string& persistentDir) {
  std::vector<std::pair<std::string, std::uint32_t>> out;
  nlohmann::json c = comparableDump(dump, persistentDir);
  if (!c.is_object()) return out;
  for (auto it = c.begin(); it != c.end(); ++it) {  // an object's keys come sorted
    std::string text = it.value().dump();
    std::uint64_t h = digest(text.data(), text.size());
    out.emplace_back(it.key(), static_cast<std::uint32_t>(h ^ (h >> 32)));
  }
  return out;
}

}  // namespace app::replay
