#pragma once
// The build list of the game: every scene, in build order, with its builder.
namespace sp {
class Engine;
class Scene;
}  // namespace sp

namespace scenes {

inline constexpr const char* kFirstScene = "Bootstrap";

void registerGameScenes(sp::Engine& engine);
void buildFirstScene(sp::Scene& scene);

}  // namespace scenes
