#include "forms/forms_tuning.h"

#include <optional>

#include "platform/core/engine.h"
#include "platform/io/content_reader.h"
#include "platform/io/json_read.h"

namespace {

const nlohmann::json* section(const sp::content::Reader& r, const nlohmann::json& doc,
                              const char* key) {
  auto it = doc.find(key);
  if (it == doc.end()) return nullptr;
  if (!it->is_object()) {
    r.skip(key, "not an object");
    return nullptr;
  }
  return &*it;
}

sp::PerEngine<std::optional<FormsTuning>> loaded;

}  // namespace

FormsTuning parseFormsTuning(const std::string& text, const std::string& source) {
  FormsTuning t;
  nlohmann::json doc = sp::json::parse(text);
  if (doc.is_discarded() || !doc.is_object()) {
    sp::log::warn("Forms data: ", source, ": not a JSON object; the built-in numbers are used");
    return t;
  }
  sp::content::Reader r{source, "Forms data"};
  if (const auto* m = section(r, doc, "minigun")) {
    r.read(*m, "damage", t.minigunDamage, "minigun.", {0, 10000});
    r.read(*m, "upgradedDamage", t.upgradedMinigunDamage, "minigun.", {0, 10000});
    r.read(*m, "reload", t.minigunReload, "minigun.", {0.01f, 10.f});
    r.read(*m, "speed", t.minigunSpeed, "minigun.", {1.f, 1000.f});
  }
  if (const auto* f = section(r, doc, "fireball")) {
    r.read(*f, "reload", t.fireballReload, "fireball.", {0.01f, 60.f});
    r.read(*f, "speed", t.fireballSpeed, "fireball.", {1.f, 1000.f});
  }
  if (const auto* w = section(r, doc, "transformation")) {
    r.read(*w, "flyingWait", t.transformationWait, "transformation.", {0.f, 30.f});
    r.read(*w, "carToRobotWait", t.carToRobotWait, "transformation.", {0.f, 30.f});
    r.read(*w, "robotToCarWait", t.robotToCarWait, "transformation.", {0.f, 30.f});
  }
  if (const auto* c = section(r, doc, "car"))
    r.read(*c, "rideHeight", t.carRideHeight, "car.", {0.f, 5.f});
  return t;
}

FormsTuning loadFormsTuning(const std::string& path) {
  return sp::content::readContentFile(
      path, "Forms data", "the built-in numbers are used",
      [&](const std::string& text) { return parseFormsTuning(text, path); },
      [] { return FormsTuning{}; });
}

const FormsTuning& formsTuning() {
  auto& t = loaded.get();
  if (!t) t = loadFormsTuning(sp::Engine::get().paths().dataFile("forms.json"));
  return *t;
}
