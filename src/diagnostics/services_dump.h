#pragma once
// The outside services' sections of --dump-state: "crossPromotion" (the downloaded package),
// "crossPromotionPanel", "crossPromotionIcon" and "remoteConfig".
#include <nlohmann/json.hpp>

class CPPluginInitializer;
class XPromotion;
class XPromotionIcon;

nlohmann::json dumpCrossPromotion(const CPPluginInitializer& cp);
nlohmann::json dumpCrossPromotionPanel(const XPromotion& panel);
nlohmann::json dumpCrossPromotionIcon(const XPromotionIcon& icon);
nlohmann::json dumpRemoteConfig();
