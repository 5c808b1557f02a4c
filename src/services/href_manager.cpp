#include "services/href_manager.h"

#include "platform/ui/link_text.h"

void HrefManager::subscribe() {
  if (subscribed_) return;
  auto* link = getComponent<sp::LinkText>();
  if (!link) {
    sp::log::warn(toString(), ": no rich text with links on this object");
    return;
  }
  link->onLinkClicked.add(this, &HrefManager::OnHrefClick);
  subscribed_ = true;
}

void HrefManager::onStart() {
  subscribe();
}

// A panel shown again must open its links again, so a re-enabled manager subscribes anew.
void HrefManager::onEnabled() {
  if (hookState().started) subscribe();
}

void HrefManager::onDisabled() {
  if (!subscribed_) return;
  if (auto* link = getComponent<sp::LinkText>())
    link->onLinkClicked.remove(this, &HrefManager::OnHrefClick);
  subscribed_ = false;
}

void HrefManager::OnHrefClick(const std::string& hrefName) {
  sp::log::info("Click on the ", hrefName);
  for (const auto& d : hyperLinkDetails) {
    if (d.hyperlinkName != hrefName) continue;
    // The platform opens only http, https, mailto and the store's own scheme.
    engine().app().openAddress(d.hyperlinkURL);
    return;
  }
}
