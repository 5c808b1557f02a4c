/*
 * Turns a finished web request into a sprite and hands store addresses to the platform. Both
 * failure exits of the sprite path fill `error` and return null; success leaves `error` untouched.
 */
#include "services/xpromo_picture.h"

#include <algorithm>
#include <cctype>

#include "platform/core/engine.h"
#include "platform/gfx/picture_decoder.h"

namespace xpromo {

std::shared_ptr<const sp::Sprite> spriteFromRequest(const sp::net::WebRequest& req,
                                                    std::string& error) {
  if (!req.succeeded()) {
    // A failed request may carry no text, so the name of its result stands in.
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
  // Campaign links are web or store pages; a mail link from a remote value is not followed.
  std::string scheme = address.substr(0, address.find(':'));
  // Lower case lets "MAILTO" match too. The unsigned char parameter matters because tolower is
  // undefined for negative values.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme == "mailto") {
    sp::log::warn("Not opening a cross-promotion link that is not a web or store page: ", address);
    return;
  }
  sp::engine().app().openAddress(address);
}

}  // namespace xpromo
