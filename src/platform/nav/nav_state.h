#pragma once
// Module-private: the Detour objects behind a mesh and a crowd (named, never defined here).
#include <vector>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/navigation.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtCrowd;
struct dtCrowdAgentParams;
struct dtCrowdAgent;

namespace sp {

struct NavMesh::Impl {
  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter* filter = nullptr;
  Impl();
  ~Impl();
  void reset();
};

struct Navigation::Crowd {
  dtCrowd* crowd = nullptr;
  // The settings last handed to each crowd place, so unchanged ones are not sent every frame.
  std::vector<dtCrowdAgentParams> sent;
  Crowd();
  ~Crowd();
};

// Path length left along an agent's corners (`ag` may be null: straight to the destination).
float pathLeft(const ::dtCrowdAgent* ag, const Vec3& position, const Vec3& destination);

}  // namespace sp
