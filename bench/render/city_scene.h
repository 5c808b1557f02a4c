#pragma once
// A city of the size the game draws: 400 blocks, 50 police-style cars with light bars driving
// round the blocks, a sun, a camera and a HUD canvas.
namespace sp {
class Scene;
}

namespace benchscene {

inline constexpr int kBlocks = 400;
inline constexpr int kCars = 50;

void buildCity(sp::Scene& scene);

}  // namespace benchscene
