// The city's life: civilians in the parks and plazas, gangsters, street props that break,
// traffic round the player, chase cars one at a time, pickups on the streets, the hideout's
// props, sirens, vicinity markers and the guidance arrows. Built before the player's forms, so
// every listener of the active-player event hears the first announcement.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "city/guidance/arrow_in_view.h"
#include "city/guidance/pointing_arrow.h"
#include "city/guidance/vicinity_markers.h"
#include "city/people/enemy_pool_manager.h"
#include "city/pickups/pickup_spawm_point.h"
#include "city/pickups/pickup_spawner_script.h"
#include "city/scenery/alive_city_manager.h"
#include "city/traffic/chase_player.h"
#include "city/traffic/enable_one_enemy_car_at_once.h"
#include "city/traffic/traffic_way_point_container_list.h"
#include "combat/enemies/arrow_script.h"
#include "combat/enemies/car_destruction_script.h"
#include "combat/enemies/enemy_car_health_system.h"
#include "forms/car/lighting.h"
#include "foundation/event_manager.h"
#include "level/manager/game_layers.h"
#include "level/manager/local_game_manager.h"
#include "platform/audio/procedural_clips.h"
#include "platform/core/state_dump.h"
#include "platform/gfx/gfx.h"
#include "platform/packages/packages.h"
#include "platform/physics/physics.h"
#include "scenes/gameplay/city_life_data.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/models/city_life_models.h"
#include "scenes/models/effect_models.h"

namespace scenes::gameplay {

namespace {

using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;
namespace m = scenes::models;

const Vec4 kWarningRed{1.f, 0.12f, 0.08f, 1.f};

// Offers the turn to the next chase car now and then: a car enabled while another holds the
// turn switches itself off again, so this only brings one in once the holder is gone.
class ChaseCarRota : public sp::Component {
  SP_COMPONENT(ChaseCarRota)
 public:
  // Filled by addTraffic in spawn order, which is also the order in which turns are offered.
  // OfferTurn tests each entry before use, so an empty one is passed over.
  std::vector<sp::Ref<sp::SceneObject>> cars;
  float period = 20.f;
  // The first offer comes one full period after the start, not at once. The default of 20 gives
  // way to chaseCarRotaPeriod in addTraffic.
  void onStart() override { callRepeating("OfferTurn", period, period, &ChaseCarRota::OfferTurn); }
  void OfferTurn() {
    // While a car holds the turn nothing is scanned. Otherwise the search starts at the front each
    // time, so the earliest inactive car in the list comes first: with cars 0 and 2 inactive, car
    // 0 gets the turn.
    if (EnableOneEnemyCarAtOnce::holder()) return;
    for (auto& c : cars)
      if (c && !c->activeSelf()) {
        // At most one car is switched on per call; going on through the list would enable cars
        // that then have to give way to the first.
        c->setActive(true);
        return;
      }
  }
};

// Looks at scene roots only, not at their children, and returns the first match. The result is
// null when no root has the name, so callers must test it.
sp::SceneObject* findRoot(sp::Scene& scene, std::string_view name) {
  for (auto& r : scene.roots())
    if (r->name() == name) return r.get();
  return nullptr;
}

// The layout's blocks of the given kinds, nearest to the player's first spawn point first: the
// life a player meets goes where the player starts.
std::vector<const CityBlock*> blocksNearStart(const CityLayout& city,
                                              std::initializer_list<std::string_view> kinds) {
  // Without a spawn point the distances are measured from the world origin.
  sp::Vec3 start = city.playerSpawn.empty() ? sp::Vec3(0.f) : city.playerSpawn.front();
  // The pointers lead into city.blocks, so they hold only as long as that vector is neither
  // resized nor destroyed.
  std::vector<const CityBlock*> out;
  for (const CityBlock& b : city.blocks)
    for (std::string_view k : kinds)
      if (b.kind == k) out.push_back(&b);
  auto dist = [&](const CityBlock* b) {
    // Measured between block centre and start on the ground plane; both heights are set to 0, so a
    // raised spawn point does not affect the order.
    return sp::math::distance(Vec3((b->minX + b->maxX) * 0.5f, 0.f, (b->minZ + b->maxZ) * 0.5f),
                              Vec3(start.x, 0.f, start.z));
  };
  // Blocks at equal distance keep their layout order, so the same layout gives the same placement
  // on each run.
  std::stable_sort(out.begin(), out.end(),
                   [&](const CityBlock* a, const CityBlock* b) { return dist(a) < dist(b); });
  return out;
}

// Facing along a block side with the street to the right.
sp::Quat facingWithStreetToTheRight(const Vec3& outward) {
  // Turns the outward normal a quarter round the vertical axis. For the side facing -z, outward
  // (0, 0, -1) gives forward (1, 0, 0), which is also the way that side runs from its first to its
  // second end in addStreetProps.
  return sp::math::lookRotation(Vec3(-outward.z, 0.f, outward.x));
}

void addCivilians(GameplayContext& ctx, const CityLifeData& d, sp::SceneObject& root) {
  int areas = 0;
  int variant = 0;
  for (const CityBlock* bp : blocksNearStart(ctx.city, {"park", "plaza"})) {
    const CityBlock& b = *bp;
    if (areas >= d.maxCivilianAreas) break;
    const float inset = ctx.city.sidewalkWidth;
    sp::SceneObject& area = root.createChild("CivilianArea" + std::to_string(areas));
    area.setLayer(sp::kIgnoreQueriesLayer);
    area.transform().setPosition(Vec3((b.minX + b.maxX) * 0.5f, 1.f, (b.minZ + b.maxZ) * 0.5f));
    Vec3 size(std::max(1.f, b.maxX - b.minX - 2.f * inset), 2.f,
              std::max(1.f, b.maxZ - b.minZ - 2.f * inset));
    area.addComponent<sp::BoxCollider>(size, Vec3(0.f), true);
    auto& pool = area.addComponent<EnemyPoolManager>();
    pool.spawnArea = &area;
    pool.totalEnemiesToSpawn = d.civiliansPerArea;
    for (int look = 0; look < 3; ++look)
      pool.civilianPrefabs.push_back(m::personTemplate(m::PersonKind::Civilian, variant++));
    for (int g = 0; g < d.gangstersPerArea; ++g) {
      auto kind = g % 2 ? m::PersonKind::GangsterMelee : m::PersonKind::GangsterShoot;
      Vec3 at = area.transform().position() + Vec3(-4.f + 3.f * g, -1.f, size.z * 0.3f);
      ctx.scene.engine().instantiate(m::personTemplate(kind, g), at, sp::math::identity(), &root);
    }
    ++areas;
  }
}

void addStreetProps(GameplayContext& ctx, const CityLifeData& d, sp::SceneObject& root) {
  auto& mgr = root.createChild("StreetProps").addComponent<AliveCityManager>();
  mgr.prefabsToSpawn = {m::propTemplate(m::PropKind::ParkedCar, layers::kScenery, layers::kScenery),
                        m::propTemplate(m::PropKind::Barrel, layers::kScenery, layers::kScenery),
                        m::propTemplate(m::PropKind::Kiosk, layers::kScenery, layers::kScenery)};
  mgr.trafficLoops = ctx.city.trafficLoops;
  sp::SceneObject& points = root.createChild("PropPoints");
  int n = 0;
  const float kerb = 0.8f;
  for (const CityBlock* bp : blocksNearStart(ctx.city, {"buildings"})) {
    const CityBlock& b = *bp;
    struct Side {
      Vec3 from, to, outward;
    };
    const Side sides[] = {
        {{b.minX, 0, b.minZ + kerb}, {b.maxX, 0, b.minZ + kerb}, {0, 0, -1}},
        {{b.maxX - kerb, 0, b.minZ}, {b.maxX - kerb, 0, b.maxZ}, {1, 0, 0}},
        {{b.maxX, 0, b.maxZ - kerb}, {b.minX, 0, b.maxZ - kerb}, {0, 0, 1}},
        {{b.minX + kerb, 0, b.maxZ}, {b.minX + kerb, 0, b.minZ}, {-1, 0, 0}},
    };
    for (const Side& s : sides) {
      float len = sp::math::distance(s.from, s.to);
      for (float t = d.propSpacing * 0.5f; t < len && n < d.maxPropPoints; t += d.propSpacing) {
        sp::SceneObject& p = points.createChild("PropPoint" + std::to_string(n++));
        p.transform().setPosition(s.from + (s.to - s.from) * (t / len));
        p.transform().setRotation(facingWithStreetToTheRight(s.outward));
        mgr.pointsToTransformAt.emplace_back(&p.transform());
      }
    }
  }
}

sp::TemplateRef chaseCarTemplate() {
  return sp::makeTemplate("ChaseCar", [](sp::SceneObject& o) {
    o.setTag("Enemy");
    sp::addCar(o);
    auto& ai = o.addComponent<sp::AiCarController>();
    ai.cruiseSpeed = 15.f;
    m::buildCarBody(o, m::CarShape::Sedan, Vec4(0.12f, 0.12f, 0.14f, 1.f));
    m::part(o, "Stripe", PrimitiveMesh::Box, Vec3(0.f, 0.41f, 0.f), Vec3(0.4f, 0.02f, 4.2f),
            Vec4(0.85f, 0.1f, 0.1f, 1.f));
    o.addComponent<sp::MinimapMarker>().color = Vec4(1.f, 0.1f, 0.1f, 1.f);
    auto& health = o.addComponent<EnemyCarHealthSystem>();
    health.particleDestroy = scenes::models::explosionTemplate("ChaseCarBlast", 1.4f);
    o.addComponent<CarDestructionScript>();
    o.addComponent<EnableOneEnemyCarAtOnce>();
    o.addComponent<ChasePlayer>();
  });
}

// Way points at most `step` apart along a loop, so traffic can join anywhere on it (the spawner
// places cars on way points only).
void densify(sp::WaypointContainer& loop, float step) {
  // The points are copied before any child is added, so the loop below walks the loop's own
  // corners and does not split the pieces it has just inserted.
  std::vector<Vec3> points;
  for (int i = 0; i < loop.count(); ++i) points.push_back(loop.point(i));
  sp::SceneObject& o = loop.object();
  int inserted = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3& a = points[i];
    // The remainder joins the last point to the first, so the closing stretch is divided too.
    const Vec3& b = points[(i + 1) % points.size()];
    // Rounding up keeps each piece within the step: 50 apart with a step of 20 gives 3 pieces and
    // two new points, about 16.7 apart. A stretch of 15 is one piece and gets none.
    int pieces = static_cast<int>(std::ceil(sp::math::distance(a, b) / step));
    for (int k = 1; k < pieces; ++k) {
      sp::SceneObject& p = o.createChild("WayPoint");
      p.transform().setPosition(a + (b - a) * (static_cast<float>(k) / pieces));
      // Child order is the order of travel, so a new point must move in behind its corner. Corner
      // i now sits at i + inserted, and piece k goes k places after it. If corner 0 got two
      // points, corner 1 is at index 3 and its first new point goes to 4.
      p.transform().setSiblingIndex(static_cast<int>(i) + 1 + inserted + k - 1);
    }
    // Two points in the same place give 0 pieces; without the lower bound the count would drop by
    // one and shift the later indices.
    inserted += std::max(0, pieces - 1);
  }
}

// Collects the loops that addCityAndLevel placed, sets up the traffic spawner, then parks the
// chase cars on the same loops. The loops have to be in the scene before this runs.
void addTraffic(GameplayContext& ctx, const CityLifeData& d, sp::SceneObject& root) {
  auto& lists =
      root.createChild("TrafficWayPointContainerList").addComponent<TrafficWayPointContainerList>();
  std::vector<sp::WaypointContainer*> loops;
  for (auto& r : ctx.scene.roots())
    if (auto* w = r->getComponent<sp::WaypointContainer>()) {
      // Done before the chase cars are placed, because their start indices are worked out from the
      // denser point count.
      densify(*w, 20.f);
      loops.push_back(w);
      lists.list.emplace_back(&r->transform());
    }
  // A root object of its own rather than a child of the city life object; the rider below receives
  // its transform and moves it with the active form.
  sp::SceneObject& spawnerObj = ctx.scene.createObject("TrafficSpawner");
  auto& spawner = spawnerObj.addComponent<sp::TrafficSpawner>();
  spawner.carTemplates = m::trafficCarTemplates();
  spawner.maxCars = d.trafficMaxCars;
  spawner.minSpawnDistance = d.trafficMinSpawnDistance;
  spawner.maxSpawnDistance = d.trafficMaxSpawnDistance;
  spawner.despawnDistance = d.trafficDespawnDistance;
  root.createChild("TrafficSpawnerRider")
      .addComponent<SetSpawnerChildOfActiveCameraAtRuntime>()
      .trafficSpawner = &spawnerObj.transform();

  // Chase cars need a loop to drive on, and the remainder below would divide by zero without one.
  if (loops.empty()) return;
  auto& rota = root.createChild("ChaseCars").addComponent<ChaseCarRota>();
  rota.period = d.chaseCarRotaPeriod;
  sp::TemplateRef chase = chaseCarTemplate();
  for (int i = 0; i < d.chaseCars; ++i) {
    // Cars are dealt out over the loops in turn: with two loops, cars 0 and 2 share the first and
    // car 1 takes the second.
    sp::WaypointContainer& loop = *loops[static_cast<std::size_t>(i) % loops.size()];
    // Spreads the cars over the points: 30 points and 3 cars give starts 0, 10 and 20. The
    // division is done first and in whole numbers, so the result stays below the point count; with
    // fewer points than cars it is 0 for all of them.
    int at = (loop.count() / std::max(1, d.chaseCars)) * i;
    Vec3 p = loop.point(at) + Vec3(0.f, 0.8f, 0.f);
    Vec3 dir = loop.point(at + 1) - loop.point(at);
    // Dropping the height difference keeps the car level even where the loop rises or falls.
    dir.y = 0.f;
    sp::SceneObject& car =
        ctx.scene.engine().instantiate(chase, p, sp::math::lookRotation(dir), &rota.object());
    auto* ai = car.getComponent<sp::AiCarController>();
    ai->container = &loop;
    // The car stands on point `at`, so it heads for the one after it; the remainder leads from the
    // last point back to the first.
    ai->currentWaypoint = (at + 1) % loop.count();
    rota.cars.emplace_back(&car);
  }
}

// Makes the layout's pickup points discoverable by overlap and sets up the spawner that searches
// for them. addCityAndLevel must have made the group before; without it the spawner is still
// created but no points are prepared.
void addPickups(GameplayContext& ctx, const CityLifeData& d, sp::SceneObject& root) {
  // The layout's points, in its order: the spawner's overlap returns them in creation order.
  if (sp::SceneObject* group = findRoot(ctx.scene, "PickupSpawnPoints")) {
    for (int i = 0; i < group->childCount(); ++i) {
      sp::SceneObject& p = *group->child(i);
      p.setLayer(layers::kTrigger);
      // Raised by its own radius, so the sphere rests on the point instead of being half under the
      // ground.
      p.addComponent<sp::SphereCollider>(0.5f, Vec3(0.f, 0.5f, 0.f), true);
      p.addComponent<PickupSpawmPoint>();
    }
  }
  sp::SceneObject& parent = root.createChild("Pickups");
  auto& spawner = root.createChild("PickupSpawner").addComponent<PickupSpawnerScript>();
  spawner.radius = d.spawnerRadius;
  spawner.positionOffset = Vec3(0.f);
  // Must name the same layer the points were given above, or the spawner's overlap would not find
  // them.
  spawner.sphereCastMask = sp::layerBit(layers::kTrigger);
  spawner.pickUpParent = &parent;
  for (PickupType t : {PickupType::COIN, PickupType::DIAMOND, PickupType::WEAPON, PickupType::RAMP})
    spawner.pickups.push_back({m::pickupTemplate(t, layers::kTrigger), t});
}

// Rings the first enemy placement with props and prepares their demolition. Without placements
// there is no hideout, but the event manager and the demolition object are still made.
void addHideout(GameplayContext& ctx, const CityLifeData& d, sp::SceneObject& root) {
  ctx.scene.createObject("EventManager").addComponent<EventManager>();
  if (!ctx.city.enemyPlacements.empty()) {
    Vec3 c = ctx.city.enemyPlacements.front();
    sp::SceneObject& hideout = root.createChild("Hideout");
    for (int i = 0; i < d.hideoutProps; ++i) {
      // Equal parts of a full circle: 4 props stand at 0, 90, 180 and 270 degrees, each 5 from the
      // centre.
      float a = i * 2.f * sp::math::kPi / std::max(1, d.hideoutProps);
      Vec3 at = c + Vec3(std::cos(a) * 5.f, 0.f, std::sin(a) * 5.f);
      ctx.scene.engine().instantiate(m::hideoutPropTemplate(i), at, sp::math::identity(), &hideout);
    }
    // A red warning lamp over the hideout that pulses, so it can be told from the street.
    sp::SceneObject& lamp = hideout.createChild("WarningLamp");
    lamp.transform().setPosition(c + Vec3(0.f, 4.f, 0.f));
    lamp.addComponent<sp::MeshRenderer>(PrimitiveMesh::Sphere, m::colour(kWarningRed, true))
        .meshScale = Vec3(0.5f);
    auto& light = lamp.addComponent<sp::Light>(sp::LightType::Point, kWarningRed, 0.f, 14.f);
    auto& pulse = lamp.addComponent<Lighting>();
    pulse.lightPower = &light;
    pulse.flashingFlg = true;
    pulse.lighting = 3.f;
    pulse.maxLight = 2.5f;
  }
  // At a win the celebration switches this on and the hideout blows up.
  sp::SceneObject& fireworks = ctx.scene.createObject("HideoutDemolition");
  // The event is matched by its name, so this text must stay the same as the one the listeners
  // use.
  fireworks.addComponent<EnableDisableHelper>().EnableWorks.add(
      [] { EventManager::TriggerEvent("Destroy"); });
  // Kept off until the win, since switching it on is what sets off the demolition. Without a level
  // manager nothing here passes it on and it stays off.
  fireworks.setActive(false);
  if (ctx.levelManager) ctx.levelManager->newUI.celebrationObjects.emplace_back(&fireworks);
}

// A police barrier with a light bar at a street corner; its siren sounds when the player passes.
void addSirens(GameplayContext& ctx, const CityLifeData& d, sp::SceneObject& root) {
  sp::ClipRef siren = sp::clips::siren("street_siren", 1.5f);
  // Crossings, nearest to the start first; each barrier stands on a corner's sidewalk.
  const CityLayout& c = ctx.city;
  sp::Vec3 start = c.playerSpawn.empty() ? Vec3(0.f) : c.playerSpawn.front();
  std::vector<Vec3> crossings;
  // Both counts run one past the end because streets also lie beyond the last column and row: 3
  // columns and 2 rows give 4 by 3, so 12 crossings.
  for (int col = 0; col <= static_cast<int>(c.columns.size()); ++col)
    for (int row = 0; row <= static_cast<int>(c.rows.size()); ++row)
      crossings.push_back(
          Vec3(c.columnStart(col) - c.roadWidth * 0.5f, 0.f, c.rowStart(row) - c.roadWidth * 0.5f));
  std::stable_sort(crossings.begin(), crossings.end(), [&](const Vec3& a, const Vec3& b) {
    return sp::math::distance(a, start) < sp::math::distance(b, start);
  });
  int made = 0;
  for (const Vec3& x : crossings) {
    if (made >= d.sirens) break;
    sp::SceneObject& s = root.createChild("Siren" + std::to_string(made++));
    s.setLayer(layers::kTrigger);
    // From the crossing's middle over half the road to the kerb, then to the middle of the
    // sidewalk: a road of 12 and a sidewalk of 3 give 7.5 along both axes.
    const float corner = c.roadWidth * 0.5f + c.sidewalkWidth * 0.5f;
    s.transform().setPosition(x + Vec3(corner, 0.f, corner));
    sp::SceneObject& bar = s.createChild("LightBar");
    m::part(bar, "Pole", PrimitiveMesh::Cylinder, Vec3(0.f, 1.2f, 0.f), Vec3(0.12f, 1.2f, 0.12f),
            Vec4(0.85f, 0.85f, 0.85f, 1.f));
    m::part(bar, "Red", PrimitiveMesh::Box, Vec3(-0.3f, 2.5f, 0.f), Vec3(0.55f, 0.22f, 0.3f),
            Vec4(1.f, 0.1f, 0.1f, 1.f))
        .getComponent<sp::MeshRenderer>()
        ->setSharedMaterial(m::colour(Vec4(1.f, 0.1f, 0.1f, 1.f), true));
    m::part(bar, "Blue", PrimitiveMesh::Box, Vec3(0.3f, 2.5f, 0.f), Vec3(0.55f, 0.22f, 0.3f),
            Vec4(0.1f, 0.3f, 1.f, 1.f))
        .getComponent<sp::MeshRenderer>()
        ->setSharedMaterial(m::colour(Vec4(0.1f, 0.3f, 1.f, 1.f), true));
    bar.addComponent<sp::Light>(sp::LightType::Point, Vec4(1.f, 0.2f, 0.3f, 1.f), 1.5f, 8.f);
    s.addComponent<sp::SphereCollider>(5.f, Vec3(0.f, 1.f, 0.f), true);
    // The script shares its object with the trigger sphere and the audio source, while the light
    // bar is only a child for show.
    auto& t = s.addComponent<TurnOnInVicinity>();
    t.audiosource = &s.addComponent<sp::AudioSource>();
    t.audioclip = siren;
  }
}

void addGuidance(GameplayContext& ctx, sp::SceneObject& root) {
  for (std::size_t i = 0; i < ctx.city.enemyPlacements.size(); ++i) {
    sp::SceneObject& marker = root.createChild("VicinityMarker" + std::to_string(i));
    marker.transform().setPosition(ctx.city.enemyPlacements[i]);
    sp::SceneObject& beacon = marker.createChild("Beacon");
    m::part(beacon, "Ring", PrimitiveMesh::Cylinder, Vec3(0.f, 0.05f, 0.f), Vec3(6.f, 0.05f, 6.f),
            Vec4(1.f, 0.25f, 0.15f, 1.f));
    m::part(beacon, "Chevron", PrimitiveMesh::Box, Vec3(0.f, 9.f, 0.f), Vec3(1.2f, 1.2f, 0.2f),
            Vec4(1.f, 0.3f, 0.2f, 1.f), Vec3(0.f, 0.f, 45.f))
        .getComponent<sp::MeshRenderer>()
        ->setSharedMaterial(m::colour(Vec4(1.f, 0.3f, 0.2f, 1.f), true));
    marker.addComponent<ArrowsVicinityCheck>();
  }
  // The arrows ride on the active form, above its roof.
  sp::SceneObject& rig = ctx.scene.createObject("GuidanceRig");
  root.createChild("GuidanceRider")
      .addComponent<SetSpawnerChildOfActiveCameraAtRuntime>()
      .trafficSpawner = &rig.transform();
  sp::SceneObject& arrow = rig.createChild("MissionArrow");
  arrow.transform().setLocalPosition(Vec3(0.f, 3.4f, 0.f));
  arrow.addComponent<PointingArrow>();
  // Both arrows keep below the title bar and the HUD's first row, the enemy's over the mission's.
  arrow.addComponent<ArrowInView>().height = 3.4f;
  const Vec4 yellow(1.f, 0.85f, 0.1f, 1.f);
  m::part(arrow, "Shaft", PrimitiveMesh::Box, Vec3(0.f, 0.f, -0.2f), Vec3(0.18f, 0.08f, 0.9f),
          yellow);
  m::part(arrow, "HeadL", PrimitiveMesh::Box, Vec3(-0.16f, 0.f, 0.3f), Vec3(0.12f, 0.08f, 0.55f),
          yellow, Vec3(0.f, 35.f, 0.f));
  m::part(arrow, "HeadR", PrimitiveMesh::Box, Vec3(0.16f, 0.f, 0.3f), Vec3(0.12f, 0.08f, 0.55f),
          yellow, Vec3(0.f, -35.f, 0.f));
  // The enemy arrow: its first child is the model it shows while a soldier is about.
  sp::SceneObject& enemyArrow = rig.createChild("EnemyArrow");
  enemyArrow.transform().setLocalPosition(Vec3(0.f, 4.1f, 0.f));
  enemyArrow.addComponent<ArrowScript>();
  auto& enemyInView = enemyArrow.addComponent<ArrowInView>();
  enemyInView.height = 4.1f;
  enemyInView.lowest = 2.2f;
  enemyInView.topBand = 0.13f;
  sp::SceneObject& model = enemyArrow.createChild("Model");
  const Vec4 red(1.f, 0.2f, 0.15f, 1.f);
  m::part(model, "Shaft", PrimitiveMesh::Box, Vec3(0.f, 0.f, -0.15f), Vec3(0.14f, 0.07f, 0.7f),
          red);
  m::part(model, "Head", PrimitiveMesh::Box, Vec3(0.f, 0.f, 0.25f), Vec3(0.3f, 0.07f, 0.3f), red,
          Vec3(0.f, 45.f, 0.f));
}

}  // namespace

void addCityLife(GameplayContext& ctx) {
  const CityLifeData d = loadCityLifeData(ctx.scene.engine().paths().dataFile("city/life.json"));
  sp::SceneObject& root = ctx.scene.createObject("CityLife");
  ctx.scene.engine().stateDump().offer("city", root);
  addCivilians(ctx, d, root);
  addStreetProps(ctx, d, root);
  addTraffic(ctx, d, root);
  addPickups(ctx, d, root);
  addHideout(ctx, d, root);
  addSirens(ctx, d, root);
  addGuidance(ctx, root);
}

}  // namespace scenes::gameplay
