// The consent screen, shared by the first scene and the menu: a dimmed background, the terms
// panel with its privacy link and its two answers, and the button that brings the panel back.
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/link_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "scenes/scene_list.h"
#include "services/href_manager.h"
#include "services/user_consent_manager.h"

namespace scenes {

namespace {

sp::Button& answerButton(sp::SceneObject& parent, const char* name, const char* caption,
                         sp::Vec2 at) {
  auto& o = parent.createChild(name);
  o.addComponent<sp::UiRect>(200.f, 56.f).setLocalPositionScaled(at);
  o.addComponent<sp::Image>().color = sp::Color::rgb(0.15f, 0.45f, 0.85f);
  o.addComponent<sp::Text>(caption).fontSize = 26;
  return o.addComponent<sp::Button>();
}

}  // namespace

void addConsentPanel(sp::Scene& scene) {
  auto& o = scene.createObject("UserConsentManager");
  o.addComponent<sp::Canvas>().sortOrder = 20;  // above the menu and its messages
  o.addComponent<sp::UiRect>(1280.f, 720.f);
  auto& consent = o.addComponent<UserConsentManager>();

  auto& background = o.createChild("Background");
  background.addComponent<sp::UiRect>(1280.f, 720.f);
  background.addComponent<sp::Image>().color = sp::Color::rgb(0.02f, 0.03f, 0.08f);

  // The terms stay hidden until asked for: the start moves on by itself after half a second.
  auto& terms = o.createChild("TermsPanel");
  terms.addComponent<sp::UiRect>(760.f, 400.f);
  terms.addComponent<sp::Image>().color = sp::Color::rgb(0.08f, 0.12f, 0.26f);
  auto& textObj = terms.createChild("TermsText");
  textObj.addComponent<sp::UiRect>(700.f, 200.f).setLocalPositionScaled({0.f, 60.f});
  auto& text = textObj.addComponent<sp::Text>(
      "We use your data to show you ads that fit you better. Read our "
      "<link=privacy>privacy policy</link>. Do you agree to personalised ads?");
  text.fontSize = 24;
  text.color = sp::Color::white();
  textObj.addComponent<sp::LinkText>();
  textObj.addComponent<HrefManager>().hyperLinkDetails = {
      {"privacy", scene.engine().settings().getString("links.privacyPolicy")}};
  answerButton(terms, "Yes", "YES", {-140.f, -120.f})
      .onClick.add(&consent, &UserConsentManager::OnClickYes);
  answerButton(terms, "No", "NO", {140.f, -120.f})
      .onClick.add(&consent, &UserConsentManager::OnClickNo);
  terms.setActive(false);

  auto& privacy = o.createChild("PrivacyButton");
  privacy.addComponent<sp::UiRect>(180.f, 48.f).setLocalPositionScaled({-520.f, -320.f});
  privacy.addComponent<sp::Image>().color = sp::Color::rgb(0.2f, 0.2f, 0.3f);
  privacy.addComponent<sp::Text>("PRIVACY").fontSize = 20;
  sp::Ref<sp::SceneObject> termsRef(terms);
  privacy.addComponent<sp::Button>().addListener([termsRef] {
    if (sp::SceneObject* t = termsRef.get()) t->setActive(true);
  });
  privacy.setActive(false);

  consent.TermsPanel = &terms;
  consent.PrivacyButton = &privacy;
  consent.Background = &background;
}

}  // namespace scenes
