#pragma once
// Heap use of the whole process (C and C++ allocations, libraries included), counted by
// wrapping the C allocator. Used to compare the peak memory of two readers.
#include <cstddef>

namespace heapmeter {
std::size_t current();
std::size_t peak();
// Starts a new peak at the current use.
void resetPeak();

// Peak heap bytes above the starting use while fn runs.
template <class F>
std::size_t peakDuring(F&& fn) {
  std::size_t base = current();
  resetPeak();
  fn();
  return peak() - base;
}
}  // namespace heapmeter
