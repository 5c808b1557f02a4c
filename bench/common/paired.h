#pragma once
// Paired timing: two ways of doing the same work (ours and a library's, on the same scene)
// run alternately inside one benchmark, so machine load falls on both alike. Each iteration
// times one round of each with the steady clock; the counters are the medians per round and
// their ratio (ours / library), with the goal printed beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace benchpair {

inline double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

template <class F>
double secondsOf(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// `ours` and `theirs` each do one round of the work. The order flips every iteration so
// neither side always runs with the other's data in the cache.
template <class A, class B>
void run(benchmark::State& state, A&& ours, B&& theirs, double goal, double unitScale = 1e6) {
  std::vector<double> a, b;
  bool flip = false;
  for (auto _ : state) {
    if (flip) {
      b.push_back(secondsOf(theirs));
      a.push_back(secondsOf(ours));
    } else {
      a.push_back(secondsOf(ours));
      b.push_back(secondsOf(theirs));
    }
    flip = !flip;
  }
  double ma = median(a), mb = median(b);
  state.counters["ours"] = ma * unitScale;
  state.counters["library"] = mb * unitScale;
  state.counters["ratio"] = mb > 0 ? ma / mb : 0.0;
  state.counters["goal"] = goal;
}

}  // namespace benchpair
