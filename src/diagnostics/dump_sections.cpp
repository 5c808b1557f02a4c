#include "diagnostics/dump_sections.h"

#include <nlohmann/json.hpp>

#include "career/global_data_handler.h"
#include "career/global_game_manager.h"
#include "career/global_gift_manager.h"
#include "diagnostics/city_life_report.h"
#include "diagnostics/combat_state_dump.h"
#include "diagnostics/forms_report.h"
#include "diagnostics/menu_dump.h"
#include "diagnostics/root_dump_sections.h"
#include "diagnostics/services_dump.h"
#include "level/manager/local_game_manager.h"
#include "menus/main/main_ui_handler.h"
#include "menus/messaging/yelk_messaging_system.h"
#include "missions/mega_mission_manager.h"
#include "platform/core/state_dump.h"
#include "services/cp_plugin_initializer.h"
#include "services/remote_config_manager.h"
#include "services/x_promotion.h"
#include "services/x_promotion_icon.h"

namespace diagnostics {

namespace {

// One section named as its kind, read by fn from the offering object, which owns it.
template <class T, class Fn>
void addOwnSection(const char* kind, Fn fn) {
  sp::StateDump::addMaker<T>(kind, [kind, fn](sp::StateDump& dump, T& obj) {
    T* o = &obj;
    dump.addSection(
        kind, [o, fn] { return fn(*o); }, o);
  });
}

// The scene builders offer an object; the watching component goes on it.
template <class Report>
void addReportComponent(const char* kind) {
  sp::StateDump::addMaker<sp::SceneObject>(
      kind, [](sp::StateDump&, sp::SceneObject& obj) { obj.addComponent<Report>(); });
}

}  // namespace

void addDumpSections() {
  static bool added = false;
  if (added) return;
  added = true;

  sp::StateDump::addMaker<GlobalGameManager>(
      "root", [](sp::StateDump& dump, GlobalGameManager& root) {
        GlobalGameManager* r = &root;
        dump.addSection(
            "root", [r] { return dumpRootSelection(*r); }, r);
        dump.addSection(
            "coinsAndGems", [r] { return dumpCoinsAndGems(*r); }, r);
        dump.addSection(
            "levelDetails", [r] { return dumpLevelDetails(*r); }, r);
        dump.addSection(
            "gameState", [r] { return dumpGameState(*r); }, r);
        dump.addSection(
            "catalog", [r] { return dumpCatalog(*r); }, r);
      });
  addOwnSection<GlobalDataHandler>("loading",
                                   [](const GlobalDataHandler& h) { return dumpLoading(h); });
  addOwnSection<GlobalGiftManager>("gift", [](const GlobalGiftManager& g) { return dumpGift(g); });

  addOwnSection<MainUIHandler>("menu", [](const MainUIHandler& ui) { return dumpMenu(ui); });
  sp::StateDump::addMaker<YelkMessagingSystem>(
      "messaging", [](sp::StateDump& dump, YelkMessagingSystem& m) {
        YelkMessagingSystem* s = &m;
        dump.addSection(
            "messaging", [s] { return dumpMessaging(*s); }, s);
        dump.addSection(
            "messageTexts", [s] { return dumpMessageTexts(*s); }, s);
      });

  addOwnSection<LocalGameManager>("level", [](const LocalGameManager& m) { return m.dumpLevel(); });
  addOwnSection<MegaMissionManager>("missions",
                                    [](const MegaMissionManager& m) { return m.dumpMissions(); });
  addReportComponent<FormsReport>("forms");
  addReportComponent<CombatStateDump>("combat");
  addReportComponent<CityLifeReport>("city");

  addOwnSection<CPPluginInitializer>(
      "crossPromotion", [](const CPPluginInitializer& cp) { return dumpCrossPromotion(cp); });
  addOwnSection<XPromotion>("crossPromotionPanel",
                            [](const XPromotion& p) { return dumpCrossPromotionPanel(p); });
  addOwnSection<XPromotionIcon>("crossPromotionIcon",
                                [](const XPromotionIcon& i) { return dumpCrossPromotionIcon(i); });
  addOwnSection<RemoteConfigManager>("remoteConfig",
                                     [](const RemoteConfigManager&) { return dumpRemoteConfig(); });
}

}  // namespace diagnostics
