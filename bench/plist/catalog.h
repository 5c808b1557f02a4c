/*
 * Gives both readers the same property list to work on and wraps one complete read by each.
 * makeCatalog builds the tree from loop indexes alone, so each run gets identical data;
 * catalogPath writes it out on first use; readOurs and readLibplist load that file through
 * readFile, so disk reading counts in both. The calling program must remove the file afterwards.
 */
#pragma once
// The benchmark catalog: 10,000 cars with their upgrades (about 9 MB as a document), written
// once per process to a temporary file, and one whole read of it with each reader.
#include <plist/plist.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/io/files.h"
#include "platform/io/plist.h"

namespace benchplist {

using sp::plist::List;
using sp::plist::Table;

constexpr int kCars = 10000;

// Prices and the speed bonus are stored as strings, not numbers: i = 0 gives priceMoney "250",
// priceGold "0" and speed "+2".
inline sp::plist::TablePtr upgrade(int car, int i) {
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

inline Table makeCatalog() {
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

// The static's initialiser runs once, even with several threads; later calls only return the path.
// The process id keeps benchmarks running side by side from sharing a file.
inline const std::string& catalogPath() {
  static const std::string path = [] {
    std::string p = "/tmp/sp-bench-catalog-" + std::to_string(::getpid()) + ".plist";
    sp::files::writeAtomic(p, sp::plist::write(makeCatalog()));
    return p;
  }();
  return path;
}

inline std::string readFile() {
  return sp::files::readText(catalogPath()).value_or("");
}

inline void readOurs() {
  Table t;
  if (!sp::plist::parse(readFile(), t)) std::abort();
  benchmark::DoNotOptimize(t.size());
}

// The tree is freed before returning, just as the Table in readOurs is destroyed, so teardown is
// part of both measurements.
inline void readLibplist() {
  std::string text = readFile();
  plist_t p = nullptr;
  plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &p);
  if (!p) std::abort();
  benchmark::DoNotOptimize(p);
  plist_free(p);
}

}  // namespace benchplist
