#include "diagnostics/services_dump.h"

#include "platform/gfx/picture_decoder.h"
#include "platform/io/files.h"
#include "services/cp_plugin_initializer.h"
#include "services/remote_config_manager.h"
#include "services/x_promotion.h"
#include "services/x_promotion_icon.h"

nlohmann::json dumpCrossPromotion(const CPPluginInitializer& cp) {
  nlohmann::json pictures = nlohmann::json::array();
  for (const auto& name : cp.pictureNames()) {
    nlohmann::json p = {{"name", name}};
    // The header's size only: the dump never decodes (or allocates for) a picture.
    auto bytes = sp::files::readBytes(sp::files::join(cp.downloadDirectoryPath, name));
    if (auto size = bytes ? sp::readPictureSize(*bytes) : std::nullopt) {
      p["width"] = size->width;
      p["height"] = size->height;
      if (size->width > sp::kMaxPictureSide || size->height > sp::kMaxPictureSide)
        p["refused"] = true;
    } else {
      p["decodes"] = false;
    }
    pictures.push_back(p);
  }
  return nlohmann::json{{"packageIdentifier", cp.packageIdentifier},
                        {"fileToDownLoadPath", cp.fileToDownLoadPath},
                        {"downloadDirectoryPath", cp.downloadDirectoryPath},
                        {"zipPresent", sp::files::exists(cp.downloadedFilePath)},
                        {"downloadedSuccessfully", cp.downloadedSuccessfully},
                        {"download", CPPluginInitializer::phaseName(cp.downloadPhase())},
                        {"pictures", pictures}};
}

nlohmann::json dumpCrossPromotionPanel(const XPromotion& panel) {
  return nlohmann::json{{"currentCompaing", panel.currentCompaing},
                        {"campaignChosen", panel.campaignChosen()},
                        {"campaign_name", panel.mcurrent_campaign.campaign_name},
                        {"buttonText", panel.mcurrent_campaign.buttonText},
                        {"isInitiliezed", panel.isInitiliezed},
                        {"isShownInSession", XPromotion::isShownInSession()},
                        {"panelShown", panel.PromoPanel && panel.PromoPanel->activeSelf()}};
}

nlohmann::json dumpCrossPromotionIcon(const XPromotionIcon& icon) {
  nlohmann::json j = {{"currenticonCompaing", icon.currenticonCompaing},
                      {"campaignChosen", icon.campaignChosen()},
                      {"campaign_name", icon.mcurrent_iconcampaign.campaign_name},
                      {"isInitiliezedicon", icon.isInitiliezedicon}};
  if (icon.iconSprite && icon.iconSprite->texture)
    j["picture"] = {{"width", icon.iconSprite->texture->width()},
                    {"height", icon.iconSprite->texture->height()}};
  return j;
}

nlohmann::json dumpRemoteConfig() {
  return nlohmann::json{{"is_initialized", RemoteConfigManager::is_initialized()},
                        {"AppOpenFlag", RemoteConfigManager::AppOpenFlag()},
                        {"interstitial_countdown", RemoteConfigManager::interstitial_countdown()},
                        {"play_interstitial", RemoteConfigManager::play_interstitial()}};
}
