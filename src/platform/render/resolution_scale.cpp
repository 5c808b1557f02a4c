#include "platform/render/resolution_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"

namespace sp::render {

void ResolutionScale::configure(const std::string& setting, double budgetMs) {
  budgetMs_ = std::isfinite(budgetMs) && budgetMs > 0.0 ? budgetMs : 1000.0 / 60.0;
  window_.clear();
  adaptive_ = true;
  scale_ = 1.f;
  if (setting.empty() || setting == "auto") return;
  char* end = nullptr;
  double v = std::strtod(setting.c_str(), &end);
  if (end == setting.c_str() || *end != '\0' || !std::isfinite(v) || v < kMin || v > 1.0) {
    sp::log::warn("render.scale \"", setting, "\" is neither \"auto\" nor a number from ", kMin,
                  " to 1; the scale adapts");
    return;
  }
  adaptive_ = false;
  scale_ = static_cast<float>(v);
}

void ResolutionScale::frame(double seconds) {
  if (!adaptive_ || !std::isfinite(seconds) || seconds <= 0.0) return;
  // A stall (a scene load, the window dragged) says nothing about the drawing.
  if (seconds * 1000.0 > budgetMs_ * 6.0) return;
  window_.push_back(seconds * 1000.0);
  if (static_cast<int>(window_.size()) < kWindow) return;
  std::nth_element(window_.begin(), window_.begin() + kWindow / 2, window_.end());
  double median = window_[kWindow / 2];
  window_.clear();
  if (median > budgetMs_) {
    // Pixels go with the square of the scale; most of a slow frame is pixels on a software
    // rasteriser, so aim straight for the budget, a bit under it.
    float target = scale_ * static_cast<float>(std::sqrt(budgetMs_ * 0.9 / median));
    scale_ = std::max(kMin, std::min(scale_ - 0.05f, target));
  } else if (median < budgetMs_ * 0.75) {
    scale_ = std::min(1.f, scale_ + 0.05f);
  }
}

}  // namespace sp::render
