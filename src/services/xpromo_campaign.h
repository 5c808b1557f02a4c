#pragma once
// One cross-promotion campaign as the remote configuration lists it, and the lookup of the
// campaign a remote value names.
#include <optional>
#include <string>
#include <vector>

struct XPromoCampaign {
  std::string campaign_name;
  std::string store_url;
  std::string promoImage_url;
  std::string buttonText;  // panel campaigns only
};

namespace xpromo {

// The array under `listField` ("xpromo_campaigns" or "xpromo_campaigns_icon"). Nothing when the
// text does not parse or has no such array; fields that are absent or not texts read as empty.
std::optional<std::vector<XPromoCampaign>> parseCampaigns(const std::string& json,
                                                          const std::string& listField);
// The first campaign whose name is `name`.
const XPromoCampaign* findCampaign(const std::vector<XPromoCampaign>& list,
                                   const std::string& name);

}  // namespace xpromo
