#pragma once
// Reads the scene-side rendering components of an engine into a frame's SceneView. Reads
// only: nothing in the scene changes.
#include "platform/render/scene_view.h"

namespace sp {
class Engine;
}

namespace sp::render {

// The enabled camera with the highest depth, every visible renderer, the lights and the
// live particle effects.
void gatherSceneView(Engine& engine, SceneView& out);

}  // namespace sp::render
