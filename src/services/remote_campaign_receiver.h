#pragma once
// What the remote values hand to the cross-promotion components: the current campaign's name
// and the campaign list (JSON text), then the component's own initialisation.
#include <string>

class RemoteCampaignReceiver {
 public:
  enum class Kind { Panel, Icon };
  virtual ~RemoteCampaignReceiver() = default;
  virtual Kind campaignKind() const = 0;
  virtual void receiveRemoteCampaign(const std::string& currentCampaign,
                                     const std::string& campaignList) = 0;
};
