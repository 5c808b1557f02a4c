#pragma once
// Per-frame figures: a mean hides the frame that does all the work, so frame benchmarks
// report the median, the 99th percentile and the worst frame beside it (microseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace benchframe {

struct Stats {
  double mean = 0, median = 0, p99 = 0, worst = 0;
};

inline Stats stats(std::vector<double> us) {
  Stats s;
  if (us.empty()) return s;
  std::sort(us.begin(), us.end());
  s.mean = std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size());
  s.median = us[us.size() / 2];
  s.p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  s.worst = us.back();
  return s;
}

inline void report(benchmark::State& state, const std::string& prefix, const Stats& s) {
  state.counters[prefix + "mean"] = s.mean;
  state.counters[prefix + "median"] = s.median;
  state.counters[prefix + "p99"] = s.p99;
  state.counters[prefix + "worst"] = s.worst;
}

}  // namespace benchframe
