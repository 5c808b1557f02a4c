#include "diagnostics/forms_report.h"

#include "forms/active_player_script.h"
#include "forms/flight/flight_system.h"
#include "forms/health/player_car_health.h"
#include "forms/health/player_health_bike.h"
#include "forms/player_manager.h"
#include "forms/player_state_manager.h"
#include "level/manager/local_game_manager.h"
#include "platform/core/state_dump.h"
#include "platform/gfx/camera.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/character.h"

namespace {

bool isOn(const sp::SceneObject* o) {
  return o && o->activeInHierarchy();
}

bool groupOn(const std::vector<sp::Ref<sp::SceneObject>>& list) {
  for (const auto& o : list)
    if (o && o->activeSelf()) return true;
  return false;
}

nlohmann::json formJson(const sp::SceneObject* o) {
  if (!o) return nullptr;
  sp::Vec3 p = o->transform().position();
  sp::Vec3 e = o->transform().eulerAngles();
  return {{"name", o->name()},
          {"active", isOn(o)},
          {"position", {p.x, p.y, p.z}},
          {"rotation", {e.x, e.y, e.z}}};
}

nlohmann::json healthJson(const sp::SceneObject* o) {
  if (!o) return nullptr;
  if (auto* h = o->getComponent<PlayerHealthBike>())
    return {{"currentHealth", h->currentHealth}, {"startingHealth", h->startingHealth}};
  if (auto* h = o->getComponent<PlayerCarHealth>()) return {{"currentHealth", h->currentHealth}};
  if (auto* c = o->getComponent<sp::ThirdPersonCharacter>())
    return {{"currentHealth", c->currentHealth}, {"maxHealth", c->maxHealth}};
  return nullptr;
}

std::string nameOf(const sp::SceneObject* o) {
  return o ? o->name() : std::string();
}

}  // namespace

void FormsReport::onCreate() {
  auto d = data_;
  *d = Data{};
  engine().stateDump().addSection("forms", [d] {
    nlohmann::json j = d->live;
    j["form"] = d->form;
    j["drawingCamera"] = d->camera;
    j["distanceDriven"] = d->distanceDriven;
    j["distanceFlown"] = d->distanceFlown;
    j["activePlayerEvents"] = d->activePlayerEvents;
    j["log"] = d->log;
    return j;
  });
}

void FormsReport::onEnabled() {
  ActivePlayerScript::activePlayerEvent().add(this, &FormsReport::heardActivePlayer);
  PlayerManager::TransformedToCarEvent().add(this, &FormsReport::heardTransformedToCar);
}

void FormsReport::onDisabled() {
  ActivePlayerScript::activePlayerEvent().remove(this, &FormsReport::heardActivePlayer);
  PlayerManager::TransformedToCarEvent().remove(this, &FormsReport::heardTransformedToCar);
}

void FormsReport::heardActivePlayer(sp::Transform* t) {
  ++data_->activePlayerEvents;
  note("activePlayer", {{"object", t ? t->object().name() : ""}});
}

void FormsReport::heardTransformedToCar(bool toCar) {
  note("TransformedToCar", {{"value", toCar}});
}

void FormsReport::note(const std::string& what, nlohmann::json extra) {
  nlohmann::json e = {{"time", engine().time().time()}, {"event", what}};
  if (extra.is_object())
    for (auto& [k, v] : extra.items()) e[k] = v;
  data_->log.push_back(std::move(e));
}

std::string FormsReport::currentForm() const {
  PlayerManager* pm = PlayerManager::instance();
  PlayerStateManager* psm = PlayerStateManager::Instance();
  if (psm && isOn(psm->flyBike.get())) return "flying";
  if (psm && isOn(psm->bike.get())) return "bike";
  if (pm && isOn(pm->car.get())) return "car";
  if (pm && isOn(pm->robot.get())) return "robot";
  if (pm && isOn(pm->transformationRobot.get())) return "transforming";
  return "none";
}

std::string FormsReport::drawingCamera() const {
  std::vector<sp::Camera*> cams = sp::Camera::allCameras(engine());
  return cams.empty() ? std::string() : cams.back()->object().name();
}

nlohmann::json FormsReport::snapshot() const {
  PlayerManager* pm = PlayerManager::instance();
  PlayerStateManager* psm = PlayerStateManager::Instance();
  nlohmann::json j = nlohmann::json::object();
  if (pm) {
    j["playerState"] = pm->playerState == PlayerManager::Player::car ? "car" : "robot";
    j["playerManagerCurrentPlayer"] = pm->currentPlayer ? pm->currentPlayer->object().name() : "";
    j["groups"]["carstuff"] = groupOn(pm->carstuff);
    j["groups"]["robotStuff"] = groupOn(pm->robotStuff);
    j["forms"]["robot"] = formJson(pm->robot.get());
    j["forms"]["car"] = formJson(pm->car.get());
    j["forms"]["transformationRobot"] = formJson(pm->transformationRobot.get());
    j["health"]["car"] = healthJson(pm->car.get());
    j["health"]["robot"] = healthJson(pm->robot.get());
    if (sp::SceneObject* car = pm->car.get())
      if (auto* c = car->getComponent<sp::CarController>()) {
        j["boostInput"] = c->boostInput;
        j["carSpeed"] = c->speed();
      }
  }
  if (psm) {
    j["playerStateManagerCurrentPlayer"] = nameOf(psm->currentPlayer.get());
    j["flyBike"] = nameOf(psm->flyBike.get());
    j["groups"]["robotControlData"] = groupOn(psm->robotControlData);
    j["groups"]["flyControlData"] = groupOn(psm->flyControlData);
    j["groups"]["bikeData"] = groupOn(psm->bikeData);
    j["forms"]["flyBike"] = formJson(psm->flyBike.get());
    j["forms"]["bike"] = formJson(psm->bike.get());
    j["health"]["flyBike"] = healthJson(psm->flyBike.get());
    j["health"]["bike"] = healthJson(psm->bike.get());
    if (sp::SceneObject* f = psm->flyBike.get())
      if (auto* fs = f->getComponent<FlightSystem>())
        j["flight"] = {{"Speed", fs->Speed},
                       {"MoveSpeed", fs->MoveSpeed},
                       {"settingSpeed", fs->settingSpeed},
                       {"pitch", fs->pitch},
                       {"yaw", fs->yaw},
                       {"roll", fs->roll},
                       {"enabled", fs->enabled()}};
  }
  if (LocalGameManager* lgm = LocalGameManager::instance())
    j["health"]["level"] = {{"currentHealth", lgm->currentHealth}, {"maxHealth", lgm->maxHealth}};
  return j;
}

void FormsReport::onPostUpdate() {
  Data& d = *data_;
  std::string form = currentForm();
  std::string camera = drawingCamera();
  d.live = snapshot();
  if (form != d.form || camera != d.camera) {
    d.form = form;
    d.camera = camera;
    note(
        "form",
        {{"form", form}, {"camera", camera}, {"groups", d.live.value("groups", nlohmann::json())}});
  }
  PlayerManager* pm = PlayerManager::instance();
  PlayerStateManager* psm = PlayerStateManager::Instance();
  // Distance counts only while the form is the active one, so a teleport on a change of form
  // is never counted.
  sp::SceneObject* car = pm ? pm->car.get() : nullptr;
  if (form == "car" && car) {
    sp::Vec3 p = car->transform().position();
    if (haveCar_) d.distanceDriven += glm::length(p - lastCar_);
    lastCar_ = p;
    haveCar_ = true;
  } else {
    haveCar_ = false;
  }
  sp::SceneObject* fly = psm ? psm->flyBike.get() : nullptr;
  if (form == "flying" && fly) {
    sp::Vec3 p = fly->transform().position();
    if (haveFly_) d.distanceFlown += glm::length(p - lastFly_);
    lastFly_ = p;
    haveFly_ = true;
  } else {
    haveFly_ = false;
  }
}
