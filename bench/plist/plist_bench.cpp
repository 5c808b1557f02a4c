// Reading and writing the catalog with the game's property-list code and with libplist, the
// two taken in turn inside one run so both meet the same machine load. Each prints the median
// per round of both and their ratio (ours / libplist; goal for reading: at most 0.25). Peak
// memory is measured apart, with no timing, by bench_plist_memory: counting every allocation
// slows both readers.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "../common/paired.h"
#include "catalog.h"

namespace {

using namespace benchplist;

void BM_Read(benchmark::State& state) {
  benchpair::run(state, readOurs, readLibplist, 0.25, 1e3);
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->MinTime(4.0);

void BM_Write(benchmark::State& state) {
  Table t;
  sp::plist::parse(readFile(), t);
  std::string text = readFile();
  plist_t p = nullptr;
  plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &p);
  std::string out = catalogPath() + ".out", libOut = catalogPath() + ".lib.out";
  benchpair::run(
      state,
      [&] {
        if (!sp::plist::save(out, &t)) std::abort();
      },
      [&] {
        char* xml = nullptr;
        uint32_t len = 0;
        plist_to_xml(p, &xml, &len);
        sp::files::writeAtomic(libOut, xml, len);
        plist_to_xml_free(xml);
      },
      0.0, 1e3);
  state.counters.erase("goal");
  plist_free(p);
  sp::files::removeFile(out);
  sp::files::removeFile(libOut);
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("Catalog: %d cars, %zu bytes\n", kCars, readFile().size());
  benchmark::RunSpecifiedBenchmarks();
  sp::files::removeFile(catalogPath());
  benchmark::Shutdown();
  return 0;
}
