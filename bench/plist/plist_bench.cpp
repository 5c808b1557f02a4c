// Reading and writing a generated catalog of 10,000 cars (about 8 MB) with the game's
// property-list code, and reading the same file with libplist as the yardstick. Prints the
// time and peak-memory ratios at the end.
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstdio>
#include <map>
#include <string>

#include "heap_meter.h"
#include "platform/io/files.h"
#include "platform/io/plist.h"

namespace {

using sp::plist::List;
using sp::plist::Table;

constexpr int kCars = 10000;

sp::plist::TablePtr upgrade(int car, int i) {
  auto u = Table::make();
  u->set("name", "Turbo " + std::to_string(car));
  u->set("uniqueName", "engine_" + std::to_string(i));
  u->set("priceMoney", std::to_string(250 * (i + 1)));
  u->set("priceGold", std::to_string(i));
  auto stats = Table::make();
  stats->set("speed", "+" + std::to_string(i + 2));
  u->set("stats", stats);
  return u;
}

Table makeCatalog() {
  auto cars = List::make();
  cars->reserve(kCars);
  for (int i = 0; i < kCars; ++i) {
    auto e = Table::make();
    e->set("name", "Interceptor Mk " + std::to_string(i));
    e->set("key", "vehicle_" + std::to_string(i));
    e->set("price", std::int32_t{1000 + 37 * i});
    e->set("speed", std::int32_t{40 + i % 60});
    e->set("grip", std::int32_t{30 + i % 50});
    e->set("acceleration", std::int32_t{35 + i % 55});
    e->set("topSpeed", 180.5f + static_cast<float>(i % 40));
    auto groups = Table::make();
    auto engine = List::make();
    engine->push_back(upgrade(i, 0));
    groups->set("Engine", engine);
    e->set("Upgrades", groups);
    cars->push_back(e);
  }
  auto carsTable = Table::make();
  carsTable->set("allCars", cars);
  Table root;
  root.set("Cars", carsTable);
  return root;
}

const std::string& catalogPath() {
  static const std::string path = [] {
    std::string p = "/tmp/sp-bench-catalog-" + std::to_string(::getpid()) + ".plist";
    sp::files::writeAtomic(p, sp::plist::write(makeCatalog()));
    return p;
  }();
  return path;
}

std::string readFile() {
  return sp::files::readText(catalogPath()).value_or("");
}

void readOurs() {
  Table t;
  if (!sp::plist::parse(readFile(), t)) std::abort();
  benchmark::DoNotOptimize(t.size());
}

void readLibplist() {
  std::string text = readFile();
  plist_t p = nullptr;
  plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &p);
  if (!p) std::abort();
  benchmark::DoNotOptimize(p);
  plist_free(p);
}

void BM_ReadOurs(benchmark::State& state) {
  for (auto _ : state) readOurs();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(readFile().size()));
  state.counters["peak_MB"] = heapmeter::peakDuring(readOurs) / 1e6;
}

void BM_ReadLibplist(benchmark::State& state) {
  for (auto _ : state) readLibplist();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(readFile().size()));
  state.counters["peak_MB"] = heapmeter::peakDuring(readLibplist) / 1e6;
}

void BM_WriteOurs(benchmark::State& state) {
  Table t;
  sp::plist::parse(readFile(), t);
  std::string out = catalogPath() + ".out";
  for (auto _ : state) {
    if (!sp::plist::save(out, &t)) std::abort();
  }
  sp::files::removeFile(out);
}

void BM_WriteLibplist(benchmark::State& state) {
  std::string text = readFile();
  plist_t p = nullptr;
  plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &p);
  std::string out = catalogPath() + ".lib.out";
  for (auto _ : state) {
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(p, &xml, &len);
    sp::files::writeAtomic(out, xml, len);
    plist_to_xml_free(xml);
  }
  plist_free(p);
  sp::files::removeFile(out);
}

BENCHMARK(BM_ReadOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLibplist)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLibplist)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration and its counters for the summary.
class Recorder : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> time;
  std::map<std::string, double> peak;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      std::string name = r.benchmark_name();
      time[name] = r.GetAdjustedRealTime();
      if (auto it = r.counters.find("peak_MB"); it != r.counters.end()) peak[name] = it->second;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("Catalog: %d cars, %zu bytes\n", kCars, readFile().size());
  Recorder rec;
  benchmark::RunSpecifiedBenchmarks(&rec);
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  if (rec.time.count("BM_ReadOurs") && rec.time.count("BM_ReadLibplist")) {
    std::printf("Read time, libplist / ours: %.2fx\n",
                ratio(rec.time["BM_ReadLibplist"], rec.time["BM_ReadOurs"]));
    std::printf("Read peak memory, ours / libplist: %.2f (%.1f MB vs %.1f MB)\n",
                ratio(rec.peak["BM_ReadOurs"], rec.peak["BM_ReadLibplist"]),
                rec.peak["BM_ReadOurs"], rec.peak["BM_ReadLibplist"]);
  }
  if (rec.time.count("BM_WriteOurs") && rec.time.count("BM_WriteLibplist"))
    std::printf("Write time, libplist / ours: %.2fx\n",
                ratio(rec.time["BM_WriteLibplist"], rec.time["BM_WriteOurs"]));
  sp::files::removeFile(catalogPath());
  benchmark::Shutdown();
  return 0;
}
