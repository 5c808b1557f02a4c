#include "services/xpromo_picture.h"

#include "platform/core/engine.h"
#include "platform/gfx/picture_decoder.h"

namespace xpromo {

std::shared_ptr<const sp::Sprite> spriteFromRequest(const sp::net::WebRequest& req,
                                                    std::string& error) {
  if (!req.succeeded()) {
    error = req.error().empty() ? sp::net::webResultName(req.result()) : req.error();
    return nullptr;
  }
  auto texture = sp::decodePicture(req.bytes(), req.url());
  if (!texture) {
    error = "the answer is not a picture";
    return nullptr;
  }
  return sp::Sprite::create(texture, {}, {0.5f, 0.5f}, req.url());
}

void openCampaignLink(const std::string& address) {
  if (address.empty()) {
    sp::log::warn("Cross-promotion campaign has no store link");
    return;
  }
  sp::engine().app().openAddress(address);
}

}  // namespace xpromo
