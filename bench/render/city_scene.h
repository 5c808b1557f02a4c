#pragma once
// A city of the size the game draws: 400 blocks, 50 police-style cars with light bars driving
// round the blocks, a sun, a camera and a HUD canvas.
namespace sp {
class Scene;
}

namespace benchscene {

inline constexpr int kBlocks = 400;
inline constexpr int kCars = 50;

// drivenCars: the cars are the car-controller package's, on physics bodies, driven by its AI
// driver round rings of streets, and the blocks are colliders (the game's own update cost);
// otherwise they are scripted and only drawn.
void buildCity(sp::Scene& scene, bool drivenCars = false);

}  // namespace benchscene
