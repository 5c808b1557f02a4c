#pragma once
// Fetching a campaign picture: the web request, decoded into a sprite of the whole picture with
// its pivot at the centre.
#include <memory>
#include <string>

#include "platform/net/web_request.h"
#include "platform/ui/image.h"

namespace xpromo {

// The sprite of a finished request; null (and the reason in `error`) when the request failed
// or its body is not a picture.
std::shared_ptr<const sp::Sprite> spriteFromRequest(const sp::net::WebRequest& req,
                                                    std::string& error);
// Opens a campaign's store link through the platform, which opens web and store addresses only.
void openCampaignLink(const std::string& address);

}  // namespace xpromo
