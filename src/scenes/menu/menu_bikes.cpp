// The bike screen: three bikes of our own, kept in the resource folder "Shop/Bikes", on a
// turning stand with their four stat bars.
#include "career/game_data_handler.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/turntables/character_selection.h"
#include "platform/core/resources.h"
#include "platform/ui/canvas.h"
#include "scenes/balance_tags.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/models/model_parts.h"
#include "scenes/ui_build.h"

namespace scenes::menu_scene {

namespace {

using namespace scenes::ui;
using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

// Sizes and paint of one bike. The name also becomes the template's name and the prefix of its
// materials, so no two rows may share it.
struct BikeLook {
  const char* name;
  Vec4 paint;
  Vec4 trim;
  float length;  // wheelbase
  float seat;    // seat height
  float bars;    // handlebar height
  bool fairing;  // a sport bike's nose
};

// Must stay in static storage: the templates made in registerBikes keep references to these rows.
// They are registered in this order.
const BikeLook kBikes[] = {
    {"StreetHawk", Vec4(0.85f, 0.1f, 0.1f, 1.f), Vec4(0.9f, 0.9f, 0.92f, 1.f), 1.5f, 0.85f, 0.95f,
     true},
    {"NightCruiser", Vec4(0.08f, 0.08f, 0.1f, 1.f), Vec4(0.75f, 0.75f, 0.8f, 1.f), 1.8f, 0.7f,
     1.15f, false},
    {"TrailBlazer", Vec4(1.f, 0.55f, 0.05f, 1.f), Vec4(0.15f, 0.15f, 0.18f, 1.f), 1.4f, 1.f, 1.1f,
     false},
};

// A bike side on to the camera, nose toward +z, wheels on the ground.
void buildBike(sp::SceneObject& root, const BikeLook& b) {
  auto paint = models::flatMaterial(std::string(b.name) + "Paint", b.paint);
  auto trim = models::flatMaterial(std::string(b.name) + "Trim", b.trim);
  auto tyre = models::flatMaterial(std::string(b.name) + "Tyre", Vec4(0.05f, 0.05f, 0.05f, 1.f));
  // Wheel centres sit one radius above the ground, so the tyres touch y 0. The axles are half a
  // wheelbase either side of the middle: for StreetHawk, with length 1.5, at z 0.75 and -0.75.
  const float r = 0.34f, half = b.length * 0.5f;
  models::addWheel(root, "FrontWheel", {0.f, r, half}, r, 0.14f, tyre, trim)
      .transform()
      .setLocalEulerAngles({0.f, 90.f, 0.f});
  models::addWheel(root, "RearWheel", {0.f, r, -half}, r, 0.18f, tyre, trim)
      .transform()
      .setLocalEulerAngles({0.f, 90.f, 0.f});
  models::addPart(root, "Frame", PrimitiveMesh::Box, {0.f, r + 0.25f, 0.f},
                  {0.14f, 0.14f, b.length * 0.8f}, trim);
  models::addPart(root, "Tank", PrimitiveMesh::Capsule, {0.f, b.seat - 0.05f, half * 0.35f},
                  {0.32f, 0.28f, 0.55f}, paint)
      .transform()
      .setLocalEulerAngles({90.f, 0.f, 0.f});
  models::addPart(root, "Seat", PrimitiveMesh::Box, {0.f, b.seat, -half * 0.3f}, {0.3f, 0.1f, 0.6f},
                  tyre);
  // Centred between axle and handlebar height, with half their distance as its length scale. For
  // StreetHawk the centre is at 0.645 and the half length 0.305, which reaches from 0.34 to 0.95
  // before the tilt.
  models::addPart(root, "Fork", PrimitiveMesh::Cylinder, {0.f, (r + b.bars) * 0.5f, half - 0.1f},
                  {0.07f, (b.bars - r) * 0.5f, 0.07f}, trim)
      .transform()
      .setLocalEulerAngles({-20.f, 0.f, 0.f});
  // The quarter turn about z lays the upright cylinder across the bike.
  models::addPart(root, "Handlebar", PrimitiveMesh::Cylinder, {0.f, b.bars, half - 0.22f},
                  {0.05f, 0.35f, 0.05f}, trim)
      .transform()
      .setLocalEulerAngles({0.f, 0.f, 90.f});
  models::addPart(root, "HeadLamp", PrimitiveMesh::Sphere, {0.f, b.bars - 0.15f, half - 0.05f},
                  {0.16f, 0.16f, 0.1f},
                  models::glowMaterial(std::string(b.name) + "Lamp", Vec4(1.f, 0.95f, 0.7f, 1.f)));
  models::addPart(root, "Exhaust", PrimitiveMesh::Cylinder, {0.18f, r + 0.1f, -half * 0.5f},
                  {0.08f, 0.35f, 0.08f}, trim)
      .transform()
      .setLocalEulerAngles({90.f, 0.f, 0.f});
  if (b.fairing)
    models::addPart(root, "Fairing", PrimitiveMesh::Capsule, {0.f, b.bars - 0.1f, half - 0.05f},
                    {0.36f, 0.45f, 0.36f}, paint)
        .transform()
        .setLocalEulerAngles({60.f, 0.f, 0.f});
}

// Turns each row into a template that builds its bike on demand. Capturing `b` by reference is
// sound because it refers to the array element, not to a copy that ends with the loop.
void registerBikes() {
  std::vector<sp::TemplateRef> templates;
  for (const BikeLook& b : kBikes)
    templates.push_back(sp::makeTemplate(b.name, [&b](sp::SceneObject& o) { buildBike(o, b); }));
  sp::resources::registerFolder(BikeSelection::kFolder, std::move(templates));
}

}  // namespace

void addBikeScreen(sp::Scene& scene, Menu& menu) {
  registerBikes();
  sp::SceneObject& root = scene.createObject("BikesScreen");
  sp::SceneObject& stand = addBikeStand(root, menu);
  stand.parent()->transform().setPosition(kPlateSpot);

  sp::SceneObject& canvasObj = root.createChild("BikesCanvas");
  canvasObj.addComponent<sp::Canvas>().sortOrder = 1;
  canvasObj.addComponent<sp::UiRect>(1280.f, 720.f);
  auto& bikes = canvasObj.addComponent<BikeSelection>();
  bikes.parentObj = &stand;
  // The bike records are the secondary records' (the first scene stored them as "GameState").
  if (GameDataHandler* data = GameDataHandler::Instance()) {
    bikes.bikeModels = data->gameData.data.bikeModel;
  } else if (scene.engine().prefs().hasKey(GameDataHandler::kPrefKey)) {
    try {
      bikes.bikeModels =
          gameDataFromText(scene.engine().prefs().getString(GameDataHandler::kPrefKey))
              .data.bikeModel;
    } catch (const std::exception& e) {
      sp::log::warn("MainMenu: bike records not readable: ", e.what());
    }
  }

  const sp::Vec4 grey = sp::Color::rgb(0.3f, 0.32f, 0.4f);
  label(canvasObj, "Heading", "POLICE BIKES", {-140.f, 230.f}, {500.f, 50.f}, 34,
        sp::Color::rgb(1.f, 0.85f, 0.3f));
  clickButton(
      canvasObj, "PreviousButton", "<", {-390.f, 10.f}, {70.f, 90.f}, grey,
      [&bikes] { bikes.OnPreviousClick(); }, 44);
  clickButton(
      canvasObj, "NextButton", ">", {160.f, 10.f}, {70.f, 90.f}, grey,
      [&bikes] { bikes.OnNextClick(); }, 44);
  sp::Button& buy = clickButton(canvasObj, "BuyButton", "BUY", {-140.f, -230.f}, {200.f, 64.f},
                                sp::Color::rgb(0.9f, 0.65f, 0.1f), [&bikes] { bikes.BuyBike(); });
  bikes.buyButton = &buy.object();
  // The price in the coins file's COINS, with their icon, as on the turntables.
  bikes.priceObj = &panel(canvasObj, "PriceTag", {-140.f, -165.f}, {200.f, 40.f},
                          sp::Color::rgb(0.04f, 0.06f, 0.16f, 0.9f));
  balanceTag(*bikes.priceObj, "CoinIcon", Balance::coins, {-78.f, 6.f}, 24.f);
  bikes.price = &label(*bikes.priceObj, "Price", "", {18.f, 0.f}, {160.f, 36.f}, 22,
                       balanceColour(Balance::coins));
  bikes.selectButton = &panel(canvasObj, "OwnedTag", {-140.f, -230.f}, {200.f, 64.f},
                              sp::Color::rgb(0.2f, 0.65f, 0.3f));
  label(*bikes.selectButton, "Caption", "READY", {0.f, 0.f}, {190.f, 40.f}, 26);
  sp::SceneObject& stats = panel(canvasObj, "BikeStats", {470.f, -40.f}, {300.f, 230.f},
                                 sp::Color::rgb(0.04f, 0.06f, 0.16f, 0.85f));
  const char* names[] = {"Acceleration", "Braking", "Top Speed", "Handling"};
  sp::Ref<sp::Image>* bars[] = {&bikes.accelerationFillImage, &bikes.brakingPowerFillImage,
                                &bikes.topSpeedFillImage, &bikes.handlingFillImage};
  for (int i = 0; i < 4; ++i) {
    float y = 70.f - 45.f * static_cast<float>(i);
    label(stats, std::string("Label") + std::to_string(i), names[i], {-75.f, y}, {140.f, 28.f}, 18);
    *bars[i] = &bar(stats, std::string(names[i]) + "Bar", {65.f, y}, {140.f, 16.f},
                    sp::Color::rgb(1.f, 0.75f, 0.2f));
  }
  backStep(canvasObj,
           clickButton(canvasObj, "BackButton", "< BACK", {-540.f, -120.f}, {160.f, 56.f},
                       sp::Color::rgb(0.8f, 0.2f, 0.2f), [&root, mainRoot = menu.mainMenuPanel] {
                         root.setActive(false);
                         mainRoot->setActive(true);
                       }));
  root.setActive(false);

  if (auto* over = menu.mainMenuPanel->getComponent<ScreensOverMenu>())
    over->screens.emplace_back(&root);
  sp::SceneObject& mainPanel = *menu.garage->allPanels[0];
  mainPanel.findChild("BikesButton")
      ->getComponent<sp::Button>()
      ->addListener([&root, mainRoot = menu.mainMenuPanel] {
        mainRoot->setActive(false);
        root.setActive(true);
      });
}

}  // namespace scenes::menu_scene
