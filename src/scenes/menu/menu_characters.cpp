// The character screen: the car turntable on the left and the robot turntable on the right,
// each with its controls, and the copy shown once an item is selected.
#include "menus/currency/shop_script.h"
#include "menus/main/main_ui_handler.h"
#include "menus/turntables/turntable_item_name.h"
#include "menus/turntables/yelk_selector_editor.h"
#include "menus/turntables/yelk_selector_game_manager.h"
#include "menus/turntables/yelk_selector_manager.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/models/model_parts.h"
#include "scenes/ui_build.h"
#include "services/reward_handler.h"

namespace scenes::menu_scene {

namespace {

using namespace scenes::ui;

// What differs between the two turntables; addSide builds both from it. `kind` prefixes object
// names and item keys, and `robot` picks the look, click action and reward slots.
struct Side {
  const char* root;  // "CharacterSelectPanel" / "CharacterGuns"
  const char* kind;  // "Car" / "Robot"
  const char* heading;
  sp::Vec3 spot;  // where the turntable stands
  float x;        // screen offset of its controls
  bool robot;
};

// Item k's unlock key: item 1 of the car turntable is the bonus item.
std::string itemKey(const Side& side, int k) {
  // Car item 0 gets "CarItem0" and car item 1 the bonus key, while robot item 1 stays
  // "RobotItem1". Keys depend on the index, so reordering the catalog would move an unlock to
  // another item.
  if (!side.robot && k == 1) return YelkSelectorManager::kBonusItemKey;
  return std::string(side.kind) + "Item" + std::to_string(k);
}

// Skins: the item's body in three paint schemes.
std::vector<sp::MaterialPtr> skins(const std::string& name) {
  // Names start with the item's key, so each item has three materials of its own.
  return {models::flatMaterial(name + "SkinA", sp::Color::rgb(0.1f, 0.15f, 0.45f)),
          models::flatMaterial(name + "SkinB", sp::Color::rgb(0.7f, 0.1f, 0.1f)),
          models::flatMaterial(name + "SkinC", sp::Color::rgb(0.9f, 0.9f, 0.92f))};
}

YelkSelectorManager& addSide(sp::Scene& scene, Menu& menu, const Side& side, int count,
                             Reward_Handler& shared) {
  sp::SceneObject& root = scene.createObject(side.root);

  // The items: one per catalog index, in catalog order, each a look with a box for its size.
  sp::SceneObject& table = root.createChild(std::string(side.kind) + "Turntable");
  table.transform().setPosition(side.spot);
  for (int k = 0; k < count; ++k) {
    sp::SceneObject& item = table.createChild(std::string(side.kind) + std::to_string(k));
    auto& yi = item.addComponent<YelkItem>();
    yi.objectName = itemKey(side, k);
    yi.price = 1000 + 1500 * k;
    yi.Materials = skins(yi.objectName);
    yi.look = sp::makeTemplate(item.name(), [robot = side.robot, k](sp::SceneObject& o) {
      if (robot)
        buildRobotLook(o, k);
      else
        buildCarLook(o, k);
    });
    yi.look->build(item);
    const sp::Vec3 size = side.robot ? sp::Vec3(1.2f, 2.3f + 0.1f * static_cast<float>(k), 1.f)
                                     : sp::Vec3(2.f, 1.7f, 4.6f);
    item.addComponent<sp::BoxCollider>(size, sp::Vec3(0.f, size.y * 0.5f, 0.f), true);
  }
  auto& editor = table.addComponent<YelkSelectorEditor>();
  for (auto& child : table.children()) editor.Items.emplace_back(child.get());
  editor.Type = 1;
  editor.Radius = 0.f;  // every item on the same spot: one shows at a time
  auto& turntable = table.addComponent<YelkSelectorManager>();
  turntable.Items = editor.Items;
  turntable.isRobotSelection = side.robot;
  turntable.isCarSelection = !side.robot;
  turntable.mainUI = menu.ui;
  turntable.RotateItem = true;
  turntable.RotationItem = 2.f;
  turntable.Onclick = side.robot ? ActionOnCLick::PlayAnimation : ActionOnCLick::ChangeMaterial;
  turntable.AnimToPlay = side.robot ? "Melee" : "";
  if (side.robot) {
    // The robots differ in height: the camera pulls back for the taller ones.
    editor.MenuCamera = menu.stage.camera;
    editor.CameraOffset = 2.f;
    editor.CameraPosition = {8.f, 1.f, 0.f};
    editor.CameraRotation = {8.f, 0.f, 0.f};
    turntable.FrameCamera = true;
  }

  sp::SceneObject& copies = root.createChild(std::string(side.kind) + "SelectorGameManager");
  auto& gameManager = copies.addComponent<YelkSelectorGameManager>();
  sp::SceneObject& marker = root.createChild(std::string(side.kind) + "ChosenSpot");
  marker.transform().setPosition(side.spot);
  gameManager.PosInMainScreen = &marker.transform();
  turntable.GlobalVariables = &gameManager;

  // Its controls.
  sp::SceneObject& canvasObj = root.createChild(std::string(side.kind) + "SelectCanvas");
  canvasObj.addComponent<sp::Canvas>().sortOrder = 1;
  canvasObj.addComponent<sp::UiRect>(1280.f, 720.f);
  const float x = side.x;
  label(canvasObj, "Heading", side.heading, {x, 230.f}, {520.f, 50.f}, 34,
        sp::Color::rgb(1.f, 0.85f, 0.3f));
  // The shown item's name, between the heading and the lock, clear of BACK.
  auto& itemName = table.addComponent<TurntableItemName>();
  itemName.turntable = &turntable;
  itemName.label = &label(canvasObj, "ItemName", "", {x, 192.f}, {280.f, 24.f}, 20);

  // A tap on the model runs its click action.
  sp::SceneObject& tap = panel(canvasObj, "ModelTapArea", {x, 20.f}, {320.f, 300.f},
                               sp::Color::rgb(0.f, 0.f, 0.f, 0.f));
  tap.addComponent<sp::Button>().addListener([&turntable] { turntable.Action(); });

  sp::SceneObject& browse = widget(canvasObj, "SelectorMenu", {x, 0.f}, {1.f, 1.f});
  clickButton(
      browse, "PreviousButton", "<", {-220.f, 20.f}, {64.f, 90.f}, kGrey,
      [&turntable] { turntable.Pressed(false); }, 40);
  clickButton(
      browse, "NextItemButton", ">", {220.f, 20.f}, {64.f, 90.f}, kGrey,
      [&turntable] { turntable.Pressed(true); }, 40);
  sp::Button& unlock =
      clickButton(browse, "UnlockButton", "UNLOCK", {-95.f, -160.f}, {170.f, 70.f}, kGold, {}, 22);
  turntable.unlockByCoinsButton = &unlock;
  turntable.buyButtonPriceText =
      &label(unlock.object(), "Price", "", {0.f, -22.f}, {160.f, 24.f}, 18);
  unlock.object().getComponent<sp::Text>()->alignment = sp::TextAlignment::UpperCenter;
  sp::Button& video = clickButton(
      browse, "VideoButton", "", {95.f, -160.f}, {170.f, 70.f}, kPurple,
      [&turntable, robot = side.robot] {
        turntable.watchVideoButtonPressed();
        if (robot)
          turntable.Robotunlockbywatchingvideo();
        else
          turntable.Carunlockbywatchingvideo();
      },
      20);
  turntable.watchVideoButton = &video.object();
  sp::Text& videoText = label(video.object(), "Count", "", {0.f, -20.f}, {160.f, 24.f}, 18);
  label(video.object(), "Caption", "WATCH VIDEO", {0.f, 14.f}, {160.f, 24.f}, 18);
  turntable.lockSprite = &panel(browse, "LockSprite", {0.f, 150.f}, {48.f, 56.f}, kRed);
  label(*turntable.lockSprite, "Caption", "LOCKED", {0.f, 0.f}, {48.f, 20.f}, 11);
  turntable.normalSelectButton =
      &clickButton(
           browse, "SelectButton", "SELECT", {0.f, -160.f}, {200.f, 70.f}, kGreen,
           [&turntable] { turntable.Select(); }, 28)
           .object();
  clickButton(
      browse, "SkinButton", "SKIN", {0.f, -240.f}, {130.f, 50.f}, kGrey,
      [&turntable] { turntable.skinChangeButtonPressed(); }, 20);
  backStep(browse,
           clickButton(
               browse, "BackButton", "< BACK", {side.robot ? 220.f : -220.f, 170.f}, {150.f, 52.f},
               kRed, [&turntable] { turntable.backMenuButtonPressed(); }, 22));
  turntable.selectorMenu = &browse;

  sp::SceneObject& end = widget(canvasObj, "SelectionEndMenu", {x, 0.f}, {1.f, 1.f});
  backStep(end, clickButton(
                    end, "ChangeButton", "CHANGE", {-100.f, -160.f}, {170.f, 64.f}, kGrey,
                    [&turntable] { turntable.backToSelection(); }, 24));
  clickButton(
      end, "NextButton", "NEXT", {100.f, -160.f}, {170.f, 64.f}, kBlue,
      [&turntable] { turntable.nextScreenButtonPressed(); }, 28);
  end.setActive(false);
  turntable.selectionEndMenu = &end;

  // The shared video-offer controls: the count goes into this side's label.
  sp::SceneObject& adButton = panel(browse, "AdButton", {0.f, -300.f}, {1.f, 1.f}, kPurple);
  auto& adButtonComponent = adButton.addComponent<sp::Button>();
  if (side.robot) {
    shared.RobotAdButton = &adButtonComponent;
    shared.RobotAdText = &videoText;
  } else {
    shared.CarAdButton = &adButtonComponent;
    shared.CarAdText = &videoText;
  }

  root.setActive(false);
  return turntable;
}

}  // namespace

// Needs menu.ui and, for the robots, the stage camera, so the main canvas and stage have to be
// added first. One Reward_Handler is made up front because both sides register with it.
void addCharacterScreens(sp::Scene& scene, Menu& menu) {
  auto& shared = scene.createObject("Reward_Handler").addComponent<Reward_Handler>();
  menu.carTurntable =
      &addSide(scene, menu,
               {"CharacterSelectPanel", "Car", "CHOOSE YOUR CAR", kCarTurntableSpot, -330.f, false},
               menu.cars, shared);
  menu.robotTurntable =
      &addSide(scene, menu,
               {"CharacterGuns", "Robot", "CHOOSE YOUR ROBOT", kRobotTurntableSpot, 330.f, true},
               menu.robots, shared);
  // The turntable's parent is the root made in addSide, so switching this panel takes models and
  // controls together.
  menu.ui->characterSelectPanel = menu.carTurntable->object().parent();
  menu.ui->characterGuns = menu.robotTurntable->object().parent();
  // Cars are entry 0 and robots entry 1.
  menu.ui->selectorManager = {menu.carTurntable, menu.robotTurntable};
  // Daily rewards of days 3, 5 and 7 unlock turntable items.
  auto& daily = scene.createObject("OnClaimDailyReward").addComponent<OnClaimDailyRewardScript>();
  daily.vehicleSelector = menu.carTurntable;
  daily.robotSelector = menu.robotTurntable;
}

}  // namespace scenes::menu_scene
