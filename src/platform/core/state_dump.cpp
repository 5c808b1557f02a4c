#include "platform/core/state_dump.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace sp {

StateDump::StateDump(Header header) : header_(std::move(header)) {}
StateDump::~StateDump() = default;

void StateDump::addSection(std::string name, Section fn, const Tracked* owner) {
  sections_[std::move(name)] = {std::move(fn), owner ? owner->life() : LifePtr{}};
}

void StateDump::removeSection(const std::string& name) {
  sections_.erase(name);
}

namespace {
struct StateDumpMaker {
  std::type_index type;
  std::function<void(StateDump&, void*)> make;
};
std::map<std::string, StateDumpMaker, std::less<>>& stateDumpMakers() {
  static std::map<std::string, StateDumpMaker, std::less<>> makers;
  return makers;
}
}  // namespace

void StateDump::addMakerAs(const std::string& kind, std::type_index type, Maker make) {
  stateDumpMakers().insert_or_assign(kind, StateDumpMaker{type, std::move(make)});
}

void StateDump::offerAs(std::string_view kind, std::type_index type, void* obj) {
  auto it = stateDumpMakers().find(kind);
  if (it == stateDumpMakers().end()) return;
  if (it->second.type != type) {
    log::error("Dump sections of ", kind, " are made for another type than ", type.name());
    return;
  }
  it->second.make(*this, obj);
}

nlohmann::json StateDump::dump() const {
  nlohmann::json j = nlohmann::json::object();
  if (header_) header_(j);
  for (auto& [name, s] : sections_) {
    if (s.owner && !s.owner->alive) continue;
    try {
      j[name] = s.fn();
    } catch (const std::exception& e) {
      log::error("Dump section ", name, " failed: ", e.what());
      j[name] = {{"error", e.what()}};
    } catch (...) {
      log::error("Dump section ", name, " failed with an unknown exception");
      j[name] = {{"error", "unknown exception"}};
    }
  }
  return j;
}

void StateDump::takeQuitDump() {
  if (dumpAtQuit_) quitDump_ = std::make_unique<nlohmann::json>(dump());
}

std::string StateDump::text(const nlohmann::json& dump) {
  return dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sp
