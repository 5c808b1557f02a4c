#pragma once
// The level's navigation mesh from the city's static colliders at the level's start (they join
// the physics world when enabled, after the scene builder). The mesh belongs to the engine and
// outlives scenes: a retry keeps it, a city built before comes from the cache, and a first
// build runs in the background in a window ("nav.buildInBackground", default true in a
// window, false headless) so the level's first frame does not wait for it.
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"

class CityNavMeshBuilder : public sp::Component {
  SP_COMPONENT(CityNavMeshBuilder)
 public:
  sp::NavMeshBuildSettings settings;
  // The mesh is there (a background build may still be running at the start).
  bool built() const { return built_; }
  // The settings the city's mesh is built with (the benchmark builds the same).
  static sp::NavMeshBuildSettings citySettings();
  void onStart() override;

 private:
  void onMeshReady(bool ok);
  bool built_ = false;
};
