#include "app/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// The nearest-rank percentile of a sorted list.
double percentile(const std::vector<float>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::vector<float> sortedCopy(std::vector<float> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

void FrameTimes::add(const std::string& scene, const FrameSample& f) {
  auto it =
      std::find_if(scenes_.begin(), scenes_.end(), [&](const Scene& s) { return s.name == scene; });
  if (it == scenes_.end()) {
    it = scenes_.insert(scenes_.end(), Scene{});
    it->name = scene;
  }
  it->update.push_back(static_cast<float>(f.updateSeconds * 1000.0));
  it->draw.push_back(static_cast<float>(f.drawSeconds * 1000.0));
  it->scale.push_back(f.scale);
  it->last = f;
}

long FrameTimes::frames() const {
  long n = 0;
  for (const auto& s : scenes_) n += static_cast<long>(s.update.size());
  return n;
}

std::vector<SceneTiming> FrameTimes::report() const {
  std::vector<SceneTiming> out;
  for (const auto& s : scenes_) {
    SceneTiming t;
    t.scene = s.name;
    t.frames = static_cast<long>(s.update.size());
    std::vector<float> total(s.update.size());
    for (std::size_t i = 0; i < total.size(); ++i) total[i] = s.update[i] + s.draw[i];
    double sumMs = 0.0;
    for (float f : total) sumMs += f;
    t.seconds = sumMs / 1000.0;
    t.meanMs = t.frames ? sumMs / static_cast<double>(t.frames) : 0.0;
    t.fps = sumMs > 0.0 ? 1000.0 * static_cast<double>(t.frames) / sumMs : 0.0;
    total = sortedCopy(std::move(total));
    t.medianMs = percentile(total, 0.5);
    t.p99Ms = percentile(total, 0.99);
    t.worstMs = total.empty() ? 0.0 : total.back();
    t.updateMedianMs = percentile(sortedCopy(s.update), 0.5);
    t.drawMedianMs = percentile(sortedCopy(s.draw), 0.5);
    t.scaleMedian = percentile(sortedCopy(s.scale), 0.5);
    t.items = s.last.items;
    t.drawCalls = s.last.drawCalls;
    t.triangles = s.last.triangles;
    out.push_back(std::move(t));
  }
  return out;
}

std::string formatTiming(const SceneTiming& t) {
  char line[400];
  std::snprintf(line, sizeof line,
                "Timing: %s: %ld frames, %.1f fps, median %.2f ms, p99 %.2f ms, worst %.2f ms "
                "(median update %.2f ms, draw %.2f ms), 3D at %.0f%%; %d items, %d triangles "
                "in %d draw calls",
                t.scene.c_str(), t.frames, t.fps, t.medianMs, t.p99Ms, t.worstMs, t.updateMedianMs,
                t.drawMedianMs, t.scaleMedian * 100.0, t.items, t.triangles, t.drawCalls);
  return line;
}

}  // namespace app
