#pragma once
// The city's life as data (data/city/life.json): how many civilians and gangsters, how the props,
// sirens and chase cars are laid out, the traffic and the pickup spawner. Places come from the
// city layout (parks, plazas, blocks, points and loops). A missing or torn file is logged and
// these defaults are used; a field of the wrong kind is logged and skipped.
#include <string>

struct CityLifeData {
  int civiliansPerArea = 10;
  int maxCivilianAreas = 4;
  int gangstersPerArea = 2;
  float propSpacing = 40.f;  // between prop points along a block's sidewalk
  int maxPropPoints = 60;
  int chaseCars = 3;
  float chaseCarRotaPeriod = 20.f;  // seconds between turns offered to the next chase car
  int sirens = 4;
  int hideoutProps = 4;
  float spawnerRadius = 35.f;
  int trafficMaxCars = 8;
  float trafficMinSpawnDistance = 40.f;
  float trafficMaxSpawnDistance = 120.f;
  float trafficDespawnDistance = 160.f;
};

CityLifeData loadCityLifeData(const std::string& path);
// `fault`, when given: the first field skipped, or why the defaults came instead.
CityLifeData parseCityLifeData(const std::string& text, const std::string& source, bool& ok,
                               std::string* fault = nullptr);
