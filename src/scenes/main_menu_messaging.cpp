// The menu's pop-up message panels: one canvas with the messaging system and the four panels
// the garage and the menus address by name.
#include "menus/messaging/yelk_button_ext.h"
#include "menus/messaging/yelk_messaging_system.h"
#include "platform/audio/procedural_clips.h"
#include "platform/core/engine.h"
#include "scenes/scene_list.h"

namespace scenes {

namespace {

// One row of the panel table. `from` and `to` are where a panel enters and comes to rest;
// initialScale and startAlpha are where its transition begins. The rows are filled by position, so
// a field moved here must move in every row too.
struct PanelLook {
  const char* name;
  YELKUIMessageType type;
  PlacementLocation from, to;
  float yOffset;
  float width, height;
  float initialScale, startAlpha;
  sp::Vec4 background;
};

// Sets only place and look; no text is given here. The position is relative to the parent's
// centre.
sp::Text& addLabel(sp::SceneObject& parent, const char* name, sp::Vec2 at, sp::Vec2 size,
                   int fontSize) {
  sp::SceneObject& o = parent.createChild(name);
  auto& r = o.addComponent<sp::UiRect>(size.x, size.y);
  r.setLocalPositionScaled(at);
  auto& t = o.addComponent<sp::Text>();
  t.fontSize = fontSize;
  t.color = sp::Color::white();
  o.addComponent<sp::TextOutline>();
  return t;
}

void addButton(sp::SceneObject& panel, const char* name, const char* caption, sp::Vec2 at,
               sp::Vec2 size, const sp::ClipRef& click) {
  sp::SceneObject& o = panel.createChild(name);
  o.addComponent<sp::UiRect>(size.x, size.y).setLocalPositionScaled(at);
  o.addComponent<sp::Image>().color = sp::Color::rgb(0.15f, 0.45f, 0.85f);
  auto& t = o.addComponent<sp::Text>();
  t.setText(caption);
  t.fontSize = 26;
  o.addComponent<YelkButtonExt>().btnSound = click;
}

void addPanel(sp::SceneObject& canvas, const PanelLook& look, const sp::ClipRef& click) {
  sp::SceneObject& o = canvas.createChild(look.name);
  auto& rect = o.addComponent<sp::UiRect>(look.width, look.height);
  sp::Canvas& c = *canvas.getComponent<sp::Canvas>();
  rect.setCanvasPosition({c.pixelWidth() / 2, c.pixelHeight() / 2});
  o.addComponent<sp::Image>().color = look.background;
  o.addComponent<sp::OpacityGroup>();
  auto& panel = o.addComponent<YELKUIPanel>();
  panel.messageType = look.type;
  panel.initialPlacement = look.from;
  panel.finalPlacement = look.to;
  panel.yOffset = look.yOffset;
  panel.initialScale = look.initialScale;
  panel.endScale = 1.f;
  panel.startAlpha = look.startAlpha;
  panel.endAlpha = 1.f;
  panel.transitionDuration = 0.4f;

  const float w = look.width, h = look.height;
  // Clear of the X in the corner.
  addLabel(o, "heading", {0.f, h * 0.3f}, {w - 130.f, 50.f}, 34);
  addLabel(o, "content", {0.f, 0.f}, {w - 40.f, h * 0.35f}, 24);
  addButton(o, "ok", "OK", {-w * 0.2f, -h * 0.35f}, {140.f, 50.f}, click);
  addButton(o, "close", "X", {w / 2 - 30.f, h / 2 - 30.f}, {44.f, 44.f}, click);
}

}  // namespace

void addMenuMessaging(sp::Scene& scene) {
  sp::SceneObject& canvasObj = scene.createObject("MessagingCanvas");
  auto& canvas = canvasObj.addComponent<sp::Canvas>();
  canvas.sortOrder = 10;  // above the menu screens
  canvasObj.addComponent<YelkMessagingSystem>();

  // One clip serves all eight buttons, two on each of the four panels.
  sp::ClipRef click = sp::clips::click("messageClick");
  const sp::Vec4 dark = sp::Color::rgb(0.08f, 0.1f, 0.16f, 0.95f);
  const PanelLook panels[] = {
      {"Panel_Ok_Cross", YELKUIMessageType::panelMessage, PlacementLocation::Middle,
       PlacementLocation::Middle, 0.f, 640.f, 360.f, 0.2f, 0.f, dark},
      {"OnScreenMessageCenter", YELKUIMessageType::onScreenMessage, PlacementLocation::Middle,
       PlacementLocation::Middle, 0.f, 560.f, 240.f, 0.5f, 0.f, dark},
      {"OnScreenMessageCenterQ", YELKUIMessageType::onScreenMessage, PlacementLocation::Bottom,
       PlacementLocation::Middle, 0.f, 560.f, 240.f, 1.f, 1.f, dark},
      {"OnScreenMessageInfo", YELKUIMessageType::edgeMessage, PlacementLocation::Top,
       PlacementLocation::Top, -0.03f, 720.f, 160.f, 1.f, 1.f, dark},
  };
  for (const PanelLook& p : panels) addPanel(canvasObj, p, click);
}

}  // namespace scenes
