#pragma once
// Bodies, colliders, contact notices and queries.
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
