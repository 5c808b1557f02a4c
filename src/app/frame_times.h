#pragma once
// The frame times of a windowed run, kept per scene: a level's figure must not be averaged
// with the splash's fast frames.
#include <string>
#include <vector>

namespace app {

struct SceneTiming {
  std::string scene;
  long frames = 0;
  double seconds = 0.0;  // sum of the frame times
  double fps = 0.0;      // frames / seconds
  double meanMs = 0.0;
  double medianMs = 0.0;
  double p99Ms = 0.0;
  double worstMs = 0.0;
  double updateMedianMs = 0.0;
  double drawMedianMs = 0.0;
  int items = 0;  // the scene's last frame
  int drawCalls = 0;
  int triangles = 0;
  double scaleMedian = 1.0;  // of the 3D view's resolution
};

struct FrameSample {
  double updateSeconds = 0.0;
  double drawSeconds = 0.0;
  int items = 0;
  int drawCalls = 0;
  int triangles = 0;
  float scale = 1.f;
};

class FrameTimes {
 public:
  // One frame, counted to the scene it drew (the one active after its update).
  void add(const std::string& scene, const FrameSample& frame);
  // In the order the scenes were first seen; a scene seen again keeps adding to its own.
  std::vector<SceneTiming> report() const;
  long frames() const;

 private:
  struct Scene {
    std::string name;
    std::vector<float> update, draw, scale;
    FrameSample last;
  };
  std::vector<Scene> scenes_;
};

// "Timing: Gameplay: 1200 frames, 31.5 fps, median 30.1 ms, p99 47.0 ms, worst 51.2 ms ..."
std::string formatTiming(const SceneTiming& t);

}  // namespace app
