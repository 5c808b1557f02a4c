#include "services/xpromo_campaign.h"
#include "platform/io/json_read.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace xpromo {

namespace {
std::string textField(const nlohmann::json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::optional<std::vector<XPromoCampaign>> parseCampaigns(const std::string& json,
                                                          const std::string& listField) {
  nlohmann::json doc = sp::json::parse(json);
  if (doc.is_discarded() || !doc.is_object()) {
    sp::log::warn("Cross-promotion campaign list does not parse: ", listField);
    return std::nullopt;
  }
  auto it = doc.find(listField);
  if (it == doc.end() || !it->is_array()) {
    sp::log::warn("Cross-promotion campaign list has no array ", listField);
    return std::nullopt;
  }
  std::vector<XPromoCampaign> out;
  for (const auto& e : *it) {
    if (!e.is_object()) continue;
    out.push_back({textField(e, "campaign_name"), textField(e, "store_url"),
                   textField(e, "promoImage_url"), textField(e, "buttonText")});
  }
  return out;
}

const XPromoCampaign* findCampaign(const std::vector<XPromoCampaign>& list,
                                   const std::string& name) {
  // The result points into `list`, so it lasts only while that vector is alive and unchanged.
  for (const auto& c : list)
    if (c.campaign_name == name) return &c;
  return nullptr;
}

}  // namespace xpromo
