#pragma once
// Module-private: the Detour objects behind a mesh and a crowd (named, never defined here).
#include "platform/nav/nav_mesh.h"
#include "platform/nav/navigation.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtCrowd;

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
  ~Crowd();
};

}  // namespace sp
