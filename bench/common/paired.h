#pragma once
// Paired timing: two ways of doing the same work (ours and a library's, on the same scene)
// run alternately inside one benchmark, so machine load falls on both alike. Each iteration
// times one round of each in this thread's CPU time (on a shared, loaded machine the wall clock
// also counts the time other programs hold the core); the counters are the medians per round
// and their ratio (ours / library), with the goal printed beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace benchpair {

inline double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

inline double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <class F>
double secondsOf(F&& f) {
  double t0 = threadSeconds();
  f();
  return threadSeconds() - t0;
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
