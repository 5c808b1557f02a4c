// The cross-promotion objects of the first scene: the full-screen promotion panel, the menu
// icon's campaign holder and the downloaded package with its weekly refresh. All three outlive
// the first scene; the menus and the level scene reach them through their instances.
#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "scenes/scene_list.h"
#include "services/cp_plugin_initializer.h"
#include "services/update_manager.h"
#include "services/x_promotion.h"
#include "services/x_promotion_icon.h"

namespace scenes {

namespace {

constexpr int kPromoCanvasOrder = 900;  // above every scene canvas and the pop-ups

sp::SceneObject& crosspromoWidget(sp::SceneObject& parent, const char* name, float x, float y,
                                  float w, float h) {
  sp::SceneObject& o = parent.createChild(name);
  o.addComponent<sp::UiRect>(w, h).setLocalPosition({x, y});
  return o;
}

void addPromotionPanel(sp::Scene& scene) {
  auto& root = scene.createObject("XPromotion");
  auto& canvas = root.addComponent<sp::Canvas>();
  canvas.sortOrder = kPromoCanvasOrder;
  root.addComponent<sp::UiRect>(1280.f, 720.f).setCanvasPosition({640.f, 360.f});
  auto& xp = root.addComponent<XPromotion>();

  auto& panel = crosspromoWidget(root, "PromoPanel", 0.f, 0.f, 1280.f, 720.f);
  panel.addComponent<sp::Image>().color = {0.f, 0.f, 0.f, 0.85f};
  panel.setActive(false);
  xp.PromoPanel = &panel;

  auto& picture = crosspromoWidget(panel, "PromoImage", 0.f, 30.f, 960.f, 540.f);
  xp.image = &picture.addComponent<sp::Image>();
  xp.image->preserveAspect = true;
  picture.addComponent<sp::Button>().onClick.add(&xp, &XPromotion::OnClickPanel);

  auto& play = crosspromoWidget(panel, "PlayButton", 0.f, -290.f, 360.f, 90.f);
  play.addComponent<sp::Image>().color = {0.1f, 0.6f, 0.2f, 1.f};
  play.addComponent<sp::Button>().onClick.add(&xp, &XPromotion::OnClickPanel);
  auto& label =
      crosspromoWidget(play, "ButtonText", 0.f, 0.f, 340.f, 80.f).addComponent<sp::Text>();
  label.fontSize = 36;
  xp.Btntext = &label;

  auto& cross = crosspromoWidget(panel, "CrossButton", 560.f, 300.f, 80.f, 80.f);
  cross.addComponent<sp::Image>().color = {0.8f, 0.1f, 0.1f, 1.f};
  cross.addComponent<sp::Button>().onClick.add(&xp, &XPromotion::OnClickCross);
  crosspromoWidget(cross, "X", 0.f, 0.f, 80.f, 80.f).addComponent<sp::Text>().setText("X");
}

void addPackageDownloads(sp::Scene& scene) {
  auto& o = scene.createObject("CP Plugin Initializer");
  auto& updates = o.addComponent<UpdateManager>();
  auto& init = o.addComponent<CPPluginInitializer>();
  init.loadInSequence = true;
  init.everyHideNewImage = true;
  updates.redownload.add(&init, &CPPluginInitializer::DeleteAndRedownload);
}

}  // namespace

void addCrossPromotion(sp::Scene& scene) {
  addPromotionPanel(scene);
  scene.createObject("XPromotionIcon").addComponent<XPromotionIcon>();
  addPackageDownloads(scene);
}

}  // namespace scenes
