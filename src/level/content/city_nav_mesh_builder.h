#pragma once
// Builds the level's navigation mesh from the city's static colliders at the level's start
// (they join the physics world when enabled, after the scene builder). The mesh belongs to the
// engine and outlives scenes, so every level load clears the old one first.
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"

class CityNavMeshBuilder : public sp::Component {
  SP_COMPONENT(CityNavMeshBuilder)
 public:
  sp::NavMeshBuildSettings settings;
  bool built() const { return built_; }
  // The settings the city's mesh is built with (the benchmark builds the same).
  static sp::NavMeshBuildSettings citySettings();
  void onStart() override;

 private:
  bool built_ = false;
};
