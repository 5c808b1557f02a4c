#pragma once
// Scene-side rendering data: renderers, materials, textures, lights, cameras, particles.
#include "platform/gfx/camera.h"
#include "platform/gfx/light.h"
#include "platform/gfx/material.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/particle_system.h"
#include "platform/gfx/primitive_mesh.h"
#include "platform/gfx/texture.h"
