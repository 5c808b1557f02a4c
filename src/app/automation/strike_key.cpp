// auto.strike=D/P: every P s of game time, "TakeDamage" with D (a float, as a heavy projectile
// sends) to the nearest live enemy within 60 m of the player's active form; a target that hears
// only whole numbers (an enemy car, which the guns' rounds wreck) gets D as one. A stand-in for
// the player's weapons in headless runs.
#include <charconv>

#include <cmath>
#include "foundation/message_names.h"
#include "platform/core/messages.h"

#include "app/automation/keys.h"
#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/enemy_car_health_system.h"
#include "forms/player_manager.h"
#include "level/manager/local_game_manager.h"

namespace app::automation {

namespace {

constexpr float kStrikeRange = 60.f;

class Striker : public sp::EngineSystem {
 public:
  Striker(sp::Engine& engine, float damage, double period)
      : engine_(engine), damage_(damage), period_(period) {}

  void onUpdate() override {
    auto* pm = PlayerManager::instance();
    if (!LocalGameManager::instance() || !pm || !pm->currentPlayer) {
      next_ = -1.0;
      return;
    }
    const double now = engine_.time().time();
    if (next_ < 0.0) next_ = now + period_;
    if (now + 1e-9 < next_) return;
    next_ += period_;
    strike(pm->currentPlayer->position());
  }

 private:
  void strike(const sp::Vec3& from) {
    sp::SceneObject* best = nullptr;
    float bestD = kStrikeRange;
    for (sp::SceneObject* o : engine_.findAllWithTag("Enemy")) {
      if (!o->activeInHierarchy()) continue;
      if (auto* c = o->getComponent<CutMeshOnDeath>(); c && c->meshCutted) continue;
      if (auto* h = o->getComponent<EnemyCarHealthSystem>(); h && h->isDying()) continue;
      const float d = sp::math::distance(o->transform().position(), from);
      if (d <= bestD) {
        best = o;
        bestD = d;
      }
    }
    if (!best) return;
    sp::log::info("automation: strike ", best->name(), " for ", damage_, " at ", bestD, " m");
    if (engine_.sendNamed(*best, msg::TakeDamageAmount.name, damage_) == 0)
      sp::send(*best, msg::TakeDamage, static_cast<int>(damage_));
  }

  sp::Engine& engine_;
  float damage_;
  double period_;
  double next_ = -1.0;
};

const KeyRegistration strikeKey{
    "auto.strike",
    "auto.strike=D/P            every P s of game time, TakeDamage D to the nearest enemy "
    "within 60 m of the player",
    [](const std::string& value, Automation& a, std::string& error) {
      std::size_t slash = value.find('/');
      double damage = 0.0, period = 0.0;
      bool ok = slash != std::string::npos;
      if (ok) {
        auto r1 = std::from_chars(value.data(), value.data() + slash, damage);
        auto r2 = std::from_chars(value.data() + slash + 1, value.data() + value.size(), period);
        ok = r1.ec == std::errc{} && r1.ptr == value.data() + slash && r2.ec == std::errc{} &&
             r2.ptr == value.data() + value.size() && std::isfinite(damage) &&
             std::isfinite(period) && period > 0.0;
      }
      if (!ok) {
        error = "\"" + value + "\" should be DAMAGE/PERIOD (a period above 0 s)";
        return false;
      }
      a.engine().addSystem<Striker>(a.engine(), static_cast<float>(damage), period);
      return true;
    }};

}  // namespace

}  // namespace app::automation
