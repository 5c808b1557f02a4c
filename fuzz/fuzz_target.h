/*
 * Wraps a check in the two functions libFuzzer calls: one at start-up, which quiets the logs
 * before the first input, and one for each input, which runs the check.
 */
#pragma once
// The libFuzzer entry points of one target: its check, aborting (so the input is kept) when
// the property breaks.
#include <cstdio>
#include <cstdlib>

#include "fuzz_checks.h"

// The argument is pasted after spfuzz::, so give a bare function name. The generated functions
// have fixed C names, so one executable can hold only one use.
#define SP_FUZZ_TARGET(check)                                                         \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                                \
    spfuzz::quietLogs();                                                              \
    return 0;                                                                         \
  }                                                                                   \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    std::string broken = spfuzz::check(data, size);                                   \
    if (!broken.empty()) {                                                            \
      std::fprintf(stderr, "property broken: %s\n", broken.c_str());                  \
      std::abort();                                                                   \
    }                                                                                 \
    return 0;                                                                         \
  }
