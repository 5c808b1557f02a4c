// The gift pop-up of the first scene: its manager survives every load, and its canvas sits
// above every scene canvas.
#include "career/global_gift_manager.h"
#include "platform/core/engine.h"
#include "scenes/scene_list.h"

namespace scenes {

namespace {

sp::SceneObject& giftWidget(sp::SceneObject& parent, const char* name, sp::Vec2 at, sp::Vec2 size) {
  sp::SceneObject& o = parent.createChild(name);
  o.addComponent<sp::UiRect>(size.x, size.y).setLocalPositionScaled(at);
  return o;
}

sp::Text& giftLabel(sp::SceneObject& o, const char* text, int size) {
  auto& t = o.addComponent<sp::Text>();
  t.setText(text);
  t.fontSize = size;
  t.color = sp::Color::white();
  o.addComponent<sp::TextOutline>();
  return t;
}

sp::SceneObject& giftButton(sp::SceneObject& parent, const char* name, const char* caption,
                            sp::Vec2 at, sp::Vec2 size, sp::Vec4 colour) {
  sp::SceneObject& o = giftWidget(parent, name, at, size);
  o.addComponent<sp::Image>().color = colour;
  giftLabel(o, caption, 30);
  o.addComponent<sp::Button>();
  return o;
}

sp::SceneObject& giftPanel(sp::SceneObject& parent, const char* name, const char* amount,
                           sp::Vec4 colour) {
  sp::SceneObject& panel = giftWidget(parent, name, {0.f, 40.f}, {420.f, 260.f});
  panel.addComponent<sp::Image>().color = colour;
  giftLabel(giftWidget(panel, "Amount", {0.f, 20.f}, {380.f, 80.f}), amount, 48);
  giftLabel(giftWidget(panel, "Caption", {0.f, -70.f}, {380.f, 40.f}), "added to your garage coins",
            22);
  panel.setActive(false);
  return panel;
}

}  // namespace

void addGiftPopup(sp::Scene& scene) {
  sp::SceneObject& root = scene.createObject("GlobalGiftManager");
  auto& gift = root.addComponent<GlobalGiftManager>();

  sp::SceneObject& canvasObj = root.createChild("GiftCanvas");
  auto& canvas = canvasObj.addComponent<sp::Canvas>();
  canvas.sortOrder = 100;  // above every scene canvas

  // The pop-up takes every touch while it is open.
  sp::SceneObject& popup = giftWidget(canvasObj, "GiftPopup", {640.f, 360.f}, {1280.f, 720.f});
  popup.addComponent<sp::Image>().color = sp::Color::rgb(0.f, 0.f, 0.f, 0.7f);

  sp::SceneObject& image = giftWidget(popup, "GiftImage", {0.f, 40.f}, {200.f, 200.f});
  image.addComponent<sp::Image>().color = sp::Color::rgb(0.95f, 0.3f, 0.35f);
  sp::SceneObject& claimText = giftWidget(popup, "GiftClaimText", {0.f, 210.f}, {700.f, 60.f});
  giftLabel(claimText, "A GIFT FOR YOU!", 44);
  sp::SceneObject& claim = giftButton(popup, "GiftClaimButton", "CLAIM", {0.f, -170.f},
                                      {260.f, 80.f}, sp::Color::rgb(0.2f, 0.7f, 0.3f));
  sp::SceneObject& close = giftButton(popup, "CloseButton", "X", {330.f, 230.f}, {64.f, 64.f},
                                      sp::Color::rgb(0.6f, 0.15f, 0.15f));
  sp::SceneObject& timer = giftWidget(popup, "TimerPanel", {0.f, -170.f}, {200.f, 70.f});
  timer.addComponent<sp::Image>().color = sp::Color::rgb(0.1f, 0.1f, 0.2f, 0.9f);
  sp::Text& timerText =
      giftLabel(giftWidget(timer, "TimerText", {0.f, 0.f}, {200.f, 70.f}), "-", 40);

  sp::SceneObject& panels = giftWidget(popup, "GiftPanels", {0.f, 0.f}, {1.f, 1.f});
  gift.giftPanels = {&giftPanel(panels, "Gift_100", "100 COINS", sp::Color::rgb(0.9f, 0.7f, 0.1f)),
                     &giftPanel(panels, "Gift_500", "500 COINS", sp::Color::rgb(0.9f, 0.5f, 0.1f))};

  gift.timerText = &timerText;
  gift.giftImage = image.getComponent<sp::Image>();
  gift.canvas = &canvasObj;
  gift.giftClaimText = &claimText;
  gift.giftClaimButton = &claim;
  gift.closeButton = &close;
  gift.timerPanel = &timer;
  claim.getComponent<sp::Button>()->addListener([&gift] { gift.claimButtonPressed(); });
  close.getComponent<sp::Button>()->addListener([&gift] { gift.closeButtonPressed(); });

  for (sp::SceneObject* o : {&image, &claimText, &claim, &close, &timer}) o->setActive(false);
  canvasObj.setActive(false);
}

}  // namespace scenes
