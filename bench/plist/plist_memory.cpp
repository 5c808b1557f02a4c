// Peak heap use of one whole catalog read, ours against libplist, in one process with the
// allocation meter on and nothing timed (goal: ours at most libplist's). Each reader runs three
// times in turn; the figure is the highest peak of each.
#include <algorithm>
#include <cstdio>

#include "catalog.h"
#include "heap_meter.h"

int main() {
  using namespace benchplist;
  std::printf("Catalog: %d cars, %zu bytes\n", kCars, readFile().size());
  std::size_t ours = 0, lib = 0;
  for (int i = 0; i < 3; ++i) {
    ours = std::max(ours, heapmeter::peakDuring(readOurs));
    lib = std::max(lib, heapmeter::peakDuring(readLibplist));
  }
  std::printf("Read peak heap: ours %.1f MB, libplist %.1f MB, ratio %.2f (goal at most 1.00)\n",
              ours / 1e6, lib / 1e6, lib ? static_cast<double>(ours) / lib : 0.0);
  sp::files::removeFile(catalogPath());
  return ours <= lib ? 0 : 1;
}
