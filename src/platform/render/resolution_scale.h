#pragma once
// The 3D view's resolution scale: dropped when frames run over their budget, raised again
// when they have room, or fixed by a setting. Software rasterisers pay per pixel, so this is
// what holds the frame rate on a slow machine.
#include <string>
#include <vector>

namespace sp::render {

class ResolutionScale {
 public:
  // "render.scale": "auto" (the default) adapts; a number in [kMin, 1] fixes the scale.
  // "render.frameBudgetMs": the frame time to hold (default 1000 / 60).
  void configure(const std::string& scaleSetting, double budgetMs);
  // One frame's duration (the time since the previous one), in seconds.
  void frame(double seconds);
  float scale() const { return scale_; }
  bool adaptive() const { return adaptive_; }
  double budgetMs() const { return budgetMs_; }

  static constexpr float kMin = 0.5f;
  static constexpr int kWindow = 10;  // frames judged at a time

 private:
  bool adaptive_ = true;
  float scale_ = 1.f;
  double budgetMs_ = 1000.0 / 60.0;
  std::vector<double> window_;
};

}  // namespace sp::render
