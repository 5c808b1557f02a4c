#pragma once
// Opens the page of a link tapped inside the rich text on the same object.
#include <string>
#include <vector>

#include "platform/core/engine.h"

struct HyperLinkDetails {
  std::string hyperlinkName;
  std::string hyperlinkURL;
};

class HrefManager : public sp::Component {
  SP_COMPONENT(HrefManager)
 public:
  std::vector<HyperLinkDetails> hyperLinkDetails;

  void OnHrefClick(const std::string& hrefName);

  void onStart() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  void subscribe();
  bool subscribed_ = false;
};
