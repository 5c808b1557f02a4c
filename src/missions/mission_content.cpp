#include "missions/mission_content.h"
#include "platform/io/json_read.h"

#include "platform/io/content_reader.h"

using nlohmann::json;
using ContentReader = sp::content::Reader;
using sp::content::readContentFile;

namespace {

std::vector<std::string> texts(const ContentReader& r, const json& obj, const char* key) {
  std::vector<std::string> out;
  auto it = obj.find(key);
  if (it == obj.end()) return out;
  if (!it->is_array()) {
    r.skip(key, "not a list");
    return out;
  }
  if (it->size() > 256) r.skip(key, "too many entries");
  for (std::size_t i = 0; i < it->size() && i < 256; ++i)
    if (const json& t = (*it)[i]; t.is_string())
      out.push_back(t.get<std::string>());
    else
      r.skip(std::string(key) + "[]", "not a text");
  return out;
}

bool kindOf(const std::string& text, MissionName& out) {
  for (auto k : {MissionName::Enemies, MissionName::Chase, MissionName::MissionReach,
                 MissionName::MissionCapture})
    if (text == missionNameText(k)) {
      out = k;
      return true;
    }
  return false;
}

MissionData readMission(const ContentReader& r, const json& m, const std::string& where) {
  MissionData s;
  r.read(m, "name", s.name, where);
  r.read(m, "statement", s.statement, where);
  r.read(m, "startHeading", s.startHeading, where);
  r.read(m, "endHeading", s.endHeading, where);
  r.read(m, "targets", s.targets, where, {0, 100});
  r.read(m, "aiMission", s.aiMission, where);
  r.read(m, "timeLimit", s.timeLimit, where);
  r.read(m, "checkPeriod", s.checkPeriod, where, {0.f, 3600.f});  // 0: never checked
  s.points = r.points(m, "points", where, 256);
  if (auto d = m.find("dropPoint"); d != m.end()) {
    sp::Vec3 at;
    if (r.vec3(*d, at))
      s.dropPoint = at;
    else
      r.skip(where + "dropPoint", "not a point");
  }
  if (auto d = m.find("deal"); d != m.end()) {
    if (!d->is_array()) r.skip(where + "deal", "not a list");
    if (d->is_array() && d->size() > 256) r.skip(where + "deal", "too many entries");
    for (size_t i = 0; d->is_array() && i < d->size() && i < 256; ++i) {
      const json& e = (*d)[i];
      const std::string at = where + "deal[" + std::to_string(i) + "].";
      DealPiece p;
      if (!e.is_object() || !e.contains("point") || !r.vec3(e["point"], p.point)) {
        r.skip(at + "point", "not a point");
        continue;
      }
      r.read(e, "kind", p.kind, at);
      r.read(e, "yaw", p.yaw, at, {-360.f, 360.f});
      s.deal.push_back(p);
    }
  }
  return s;
}

}  // namespace

MissionContent builtInMissions() {
  MissionContent c;
  c.objectiveEnd = {"Mission complete.", "Good work, officer.", "The street is safe again."};
  MissionGroupData enemies;
  MissionData fight;
  fight.name = "Enemies1";
  fight.statement = "Robots are guarding a deal up the road. Take them down.";
  fight.startHeading = "Stop the deal";
  fight.endHeading = "Deal stopped";
  fight.targets = 3;
  fight.points = {{0.f, 0.f, 17.5f}, {0.f, 0.f, 24.f}, {12.5f, 0.f, 24.f}};
  enemies.missions = {fight, fight};
  enemies.missions[1].name = "Enemies2";
  c.groups = {enemies};
  return c;
}

MissionContent parseMissionContent(const std::string& text, const std::string& source, bool& ok,
                                   std::string* fault) {
  ok = false;
  auto instead = [&](const char* why) {
    if (fault) *fault = why;
    return builtInMissions();
  };
  json doc = sp::json::parse(text);
  if (doc.is_discarded() || !doc.is_object()) {
    sp::log::warn("Mission data: ", source, ": not a JSON object; built-in missions used");
    return instead("not a JSON object");
  }
  auto groups = doc.find("groups");
  if (groups == doc.end() || !groups->is_array()) {
    sp::log::warn("Mission data: ", source, ": field groups missing; built-in missions used");
    return instead("groups missing");
  }
  ContentReader r{source, "Mission data"};
  MissionContent c;
  r.read(doc, "markerAhead", c.markerAhead, "", {0.f, 10000.f});
  r.read(doc, "levelTime", c.levelTime, "", {1.f, 36000.f});
  if (doc.contains("parkingPoint") && !r.vec3(doc["parkingPoint"], c.parkingPoint))
    r.skip("parkingPoint", "not a point");
  c.objectiveEnd = texts(r, doc, "objectiveEnd");
  c.objectiveStartShooting = texts(r, doc, "objectiveStartShooting");
  c.rescueMissionObjectives = texts(r, doc, "rescueMissionObjectives");
  c.objectiveStartCarChase = texts(r, doc, "objectiveStartCarChase");
  r.list(
      doc, "groups", "", c.groups,
      [&](const json& gj, const std::string& where) {
        MissionGroupData group;
        std::string kind;
        r.read(gj, "kind", kind, where);
        if (!kindOf(kind, group.kind)) r.skip(where + "kind", "not a mission kind; Enemies used");
        if (auto mk = gj.find("marker"); mk != gj.end()) {
          sp::Vec3 at;
          if (r.vec3(*mk, at))
            group.marker = at;
          else
            r.skip(where + "marker", "not a point");
        }
        r.list(
            gj, "missions", where, group.missions,
            [&](const json& m, const std::string& at) { return readMission(r, m, at); }, 256);
        return group;
      },
      64);
  ok = true;
  if (fault) *fault = r.firstFault();
  return c;
}

MissionContent loadMissionContent(const std::string& path) {
  return readContentFile(
      path, "Mission data", "built-in missions used",
      [&](const std::string& text) {
        bool ok = false;
        return parseMissionContent(text, path, ok);
      },
      builtInMissions);
}
