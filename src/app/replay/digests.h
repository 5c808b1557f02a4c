#pragma once
// What a replay compares with its recording: a digest of the live state after every frame, and
// the state dump at quit without what no replay can repeat.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace sp {
class Engine;
}

namespace app::replay {

// The clocks, the random source and every loaded object's name, activation and world placement.
std::uint32_t stateDigest(sp::Engine& engine);

// The dump without what the machine measured (the window's "/render", the bot's wall-clock
// times and memory samples under "/autoplay") and
// with the persistent folder's path written "<persistent>", so a recorded run's dump and its
// replay's compare equal.
nlohmann::json comparableDump(nlohmann::json dump, const std::string& persistentDir);
std::uint64_t dumpDigest(const nlohmann::json& dump, const std::string& persistentDir);
// The comparable dump's top-level entries, each with its digest, sorted by name.
std::vector<std::pair<std::string, std::uint32_t>> sectionDigests(const nlohmann::json& dump,
                                                                  const std::string& persistentDir);

}  // namespace app::replay
