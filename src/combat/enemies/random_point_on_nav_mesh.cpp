#include "combat/enemies/random_point_on_nav_mesh.h"

#include <cmath>

#include "platform/nav/navigation.h"
#include "platform/packages/character.h"

void RandomPointOnNavMesh::SetActivePlayer(sp::Transform* newPlayer) {
  playerTransform = newPlayer;
  if (!newPlayer) return;
  object().setParent(&newPlayer->object(), false);
  const bool robot = sp::ThirdPersonCharacter::isCharacter(newPlayer->object());
  transform().setLocalPosition(robot ? robotSpawningOffset : carSpawningOffset);
  holdHeight();
}

void RandomPointOnNavMesh::holdHeight() {
  sp::Vec3 p = transform().position();
  if (p.y == kHeight) return;
  p.y = kHeight;
  transform().setPosition(p);
}

void RandomPointOnNavMesh::onUpdate() {
  holdHeight();
}

void RandomPointOnNavMesh::onPostUpdate() {
  holdHeight();
}

bool RandomPointOnNavMesh::RandomPoint(sp::Vec3& result) {
  holdHeight();
  auto& nav = sp::Navigation::of(engine());
  const sp::Vec3 centre = transform().position();
  // The count is compared as a float: 2.5 tries means 3.
  for (int i = 0; static_cast<float>(i) < maximumTriesToFindPoint; ++i) {
    ++samples_;
    const sp::Vec3 candidate = centre + engine().random().insideUnitSphere() * range;
    sp::Vec3 hit;
    if (nav.samplePosition(candidate, kSampleReach, hit)) {
      result = hit;
      return true;
    }
  }
  result = sp::Vec3{0.f};
  return false;
}
