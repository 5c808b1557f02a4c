// The level thumbnails, the mode screen, the career level screen and the arena screen, all on
// the menu's main canvas, and the main panel's buttons that open them.
#include "career/global_game_manager.h"
#include "career/level_model_controller.h"
#include "menus/levels/arena_selection_panel_handler.h"
#include "menus/levels/level_selection.h"
#include "menus/levels/mode_selection.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/main/main_ui_handler.h"
#include "menus/messaging/ui_decorations.h"
#include "platform/gfx/texture.h"
#include "platform/io/files.h"
#include "platform/ui/grid_layout.h"
#include "scenes/menu/level_thumbnail.h"
#include "scenes/menu/menu_parts.h"
#include "scenes/ui_build.h"

namespace scenes::menu_scene {

namespace {

using namespace scenes::ui;

const sp::Vec4 kScreen = sp::Color::rgb(0.05f, 0.08f, 0.2f, 0.96f);

// The number of level pictures made for the career list, and the divisor that spreads their
// colours.
constexpr int kPictures = 10;

// Without the level files: a sky over a skyline in the level's own colours.
std::shared_ptr<const sp::Sprite> skylinePicture(int i) {
  const int w = 32, h = 20;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  const float hue = static_cast<float>(i) / kPictures;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int towers = 4 + ((x * 7 + i * 3) % 9);
      bool building = h - 1 - y < towers;  // rows run from the top
      std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = static_cast<std::uint8_t>(building ? 30 + 40 * hue : 60 + 160 * hue);
      p[1] = static_cast<std::uint8_t>(building ? 30 : 90 + 60 * (1.f - hue));
      p[2] = static_cast<std::uint8_t>(building ? 50 : 200 - 80 * hue);
      p[3] = 255;
    }
  auto texture = sp::Texture::fromRgba("LevelPicture" + std::to_string(i), w, h, px);
  return sp::Sprite::create(texture, {}, {0.5f, 0.5f}, "LevelPicture" + std::to_string(i));
}

// The levels' pictures, each drawn from its own content (the city and the level's entry).
std::vector<std::shared_ptr<const sp::Sprite>> levelPictures() {
  auto& paths = sp::engine().paths();
  const std::string cityPath = paths.dataFile("city/city.json"),
                    levelsPath = paths.dataFile("levels/levels.json");
  const bool files = sp::files::exists(cityPath) && sp::files::exists(levelsPath);
  const CityLayout city = files ? loadCityLayout(cityPath) : CityLayout{};
  std::vector<std::shared_ptr<const sp::Sprite>> out;
  for (int i = 0; i < kPictures; ++i)
    out.push_back(files ? levelThumbnail(city, loadLevelTuning(levelsPath, i), i)
                        : skylinePicture(i));
  return out;
}

sp::SceneObject& selectionScreen(sp::SceneObject& canvas, const char* name, const char* heading) {
  sp::SceneObject& o = panel(canvas, name, {0.f, -20.f}, {1280.f, 640.f}, kScreen);
  label(o, "Heading", heading, {0.f, 250.f}, {800.f, 60.f}, 42, sp::Color::rgb(1.f, 0.85f, 0.3f));
  o.setActive(false);
  return o;
}

void addThumbnails(sp::SceneObject& canvas, Menu& menu) {
  MainUIHandler& ui = *menu.ui;
  sp::SceneObject& s = selectionScreen(canvas, "LevelSelect", "SELECT A LEVEL");
  sp::SceneObject& view = widget(s, "Thumbnails", {0.f, 20.f}, {1000.f, 300.f});
  auto& scroll = view.addComponent<sp::ScrollView>();
  scroll.vertical = false;
  fill(view, sp::Color::rgb(0.f, 0.f, 0.f, 0.25f));
  sp::SceneObject& content = widget(view, "Content", {0.f, 0.f}, {10 * 260.f, 280.f});
  scroll.content = content.getComponent<sp::UiRect>();
  scroll.setHorizontalNormalizedPosition(0.f);
  const auto pictures = levelPictures();
  for (int i = 0; i < 10; ++i) {
    sp::SceneObject& t =
        panel(content, "Thumb" + std::to_string(i), {-1170.f + 260.f * static_cast<float>(i), 0.f},
              {240.f, 260.f}, kGrey);
    auto& thumb = t.addComponent<UILevelSelectThumb>();
    sp::SceneObject& pic = widget(t, "Picture", {0.f, 25.f}, {220.f, 160.f});
    fill(pic, sp::Color::white()).sprite = pictures[static_cast<std::size_t>(i)];
    label(t, "Number", "LEVEL " + std::to_string(i + 1), {0.f, -90.f}, {220.f, 40.f}, 24);
    sp::SceneObject& lock =
        panel(t, "Lock", {0.f, 25.f}, {220.f, 160.f}, sp::Color::rgb(0.f, 0.f, 0.f, 0.7f));
    label(lock, "Caption", "LOCKED", {0.f, 0.f}, {200.f, 40.f}, 26, kRed);
    thumb.lockImage = lock.getComponent<sp::Image>();
    sp::SceneObject& won = panel(t, "Cleared", {0.f, 80.f}, {150.f, 30.f}, kGreen);
    label(won, "Caption", "CLEARED", {0.f, 0.f}, {150.f, 30.f}, 18);
    won.setActive(false);
    thumb.completeMark = &won;
    sp::SceneObject& selected = panel(t, "Selected", {0.f, 122.f}, {240.f, 12.f}, kGold);
    selected.setActive(i == 0);
    thumb.selectedImage = selected.getComponent<sp::Image>();
    t.addComponent<sp::Button>().addListener([&ui, i] { ui.lspThumbnailPressed(i); });
    ui.allThumbs.emplace_back(&thumb);
  }
  ui.scrollRect = &scroll;
  clickButton(
      s, "PreviousButton", "<", {-560.f, 20.f}, {70.f, 100.f}, kGrey,
      [&ui] { ui.lspPreviousLevelScrollPressed(); }, 40);
  clickButton(
      s, "NextScrollButton", ">", {560.f, 20.f}, {70.f, 100.f}, kGrey,
      [&ui] { ui.lspNextLevelScrollPressed(); }, 40);
  clickButton(
      s, "UnlockWithVideoButton", "UNLOCK WITH VIDEO", {0.f, -200.f}, {300.f, 64.f}, kPurple,
      [&ui] { ui.lspUnlockWithVideoPressed(); }, 22);
  clickButton(s, "NextButton", "NEXT", {400.f, -200.f}, {200.f, 64.f}, kBlue, [&ui, &s] {
    s.setActive(false);
    ui.lspNextButtonPressed();
  });
  backStep(s,
           clickButton(s, "BackButton", "< BACK", {-400.f, -200.f}, {200.f, 64.f}, kRed, [&ui, &s] {
             s.setActive(false);
             ui.showMainMenuPanel();
           }));
}

ModeSelection& addModeScreen(sp::SceneObject& canvas, Menu& menu, sp::SceneObject& levelScreen) {
  sp::SceneObject& s = selectionScreen(canvas, "ModeScreen", "CHOOSE A MODE");
  auto& modes = s.addComponent<ModeSelection>();
  auto& timed = s.addComponent<ModeUnlocker>();
  menu.ui->modeSelection = &modes;
  struct Entry {
    const char* name;
    const char* caption;
    ModeBtnType type;
    float x;
  };
  const Entry entries[] = {{"CareerButton", "CAREER", ModeBtnType::CAREER, -330.f},
                           {"SurvivalButton", "SURVIVAL", ModeBtnType::SURVIVAL, 0.f},
                           {"MissionButton", "MISSION", ModeBtnType::MISSION, 330.f}};
  for (const Entry& e : entries) {
    sp::Button& b = clickButton(s, e.name, e.caption, {e.x, 60.f}, {280.f, 220.f}, kGrey, {}, 34);
    auto& mb = b.object().addComponent<ModeButton>();
    mb.modeType = e.type;
    if (e.type != ModeBtnType::MISSION) {
      sp::SceneObject& sel = panel(b.object(), "Selected", {0.f, -100.f}, {280.f, 16.f}, kGold);
      sel.setActive(false);
      mb.selectedStateImage = &sel;
    }
    modes.modeButtons.emplace_back(&mb);
  }
  sp::Button& survival = *modes.modeButtons[1]->object().getComponent<sp::Button>();
  survival.addListener([&modes] { modes.OnClickSurvivalMode(); });
  survival.interactable = false;  // until unlocked
  // Over the survival button while it is locked: a tap plays it only within a timed unlock.
  sp::SceneObject& lock =
      panel(s, "SurvivalLock", {0.f, 60.f}, {280.f, 220.f}, sp::Color::rgb(0.f, 0.f, 0.f, 0.55f));
  timed.lockCaption = &label(lock, "Caption", "LOCKED", {0.f, 30.f}, {260.f, 70.f}, 30, kRed);
  lock.addComponent<YelkButtonExt>().addListener([&timed] { timed.OnTapMiniGame(); });
  timed.OnClickWhenUnlocked.add([&modes] { modes.OnClickSurvivalMode(); }, &modes);
  modes.survivalLock = &lock;

  // Unlock panel: 200 gems.
  sp::SceneObject& unlockPanel = panel(s, "UnlockModePanel", {0.f, 0.f}, {620.f, 360.f},
                                       sp::Color::rgb(0.08f, 0.1f, 0.3f, 0.98f));
  modes.unlockModeText = &label(unlockPanel, "Content", "Unlock SURVIVAL for 200 gems?",
                                {0.f, 80.f}, {560.f, 60.f}, 28);
  for (auto [name, caption, type, x, colour] :
       {std::tuple{"BuySurvivalButton", "BUY", ModeBtnType::BUYSURVIVAL, -130.f, kGreen},
        std::tuple{"DontBuyButton", "NO THANKS", ModeBtnType::DONTBUY, 130.f, kGrey}}) {
    sp::Button& b = clickButton(unlockPanel, name, caption, {x, -80.f}, {220.f, 70.f}, colour, {});
    auto& mb = b.object().addComponent<ModeButton>();
    mb.modeType = type;
    modes.modeButtons.emplace_back(&mb);
    if (type == ModeBtnType::DONTBUY) backStep(unlockPanel, b, back_layer::kPopup);
  }
  unlockPanel.setActive(false);
  modes.UnlockModePanel = &unlockPanel;

  // Offers that show while survival is locked.
  sp::Button& gemsOffer = clickButton(
      s, "SurvivalGemsOffer", "200 GEMS", {-90.f, -110.f}, {160.f, 56.f}, kPurple,
      [&unlockPanel] { unlockPanel.setActive(true); }, 22);
  sp::Button& videoOffer = clickButton(
      s, "SurvivalVideoOffer", "1 DAY: VIDEO", {90.f, -110.f}, {160.f, 56.f}, kGold,
      [&timed] { timed.WatchVideo(); }, 20);
  modes.survivalObjects = {&gemsOffer.object(), &videoOffer.object()};
  modes.watchVideo = &videoOffer.object();
  timed.videoBtn = &videoOffer.object();
  timed.miniGameName = "SURVIVAL";

  for (auto [name, caption, type, x, colour] :
       {std::tuple{"NextButton", "NEXT", ModeBtnType::NEXT, 400.f, kBlue},
        std::tuple{"BackButton", "< BACK", ModeBtnType::BACK, -400.f, kRed}}) {
    sp::Button& b = clickButton(s, name, caption, {x, -220.f}, {200.f, 64.f}, colour, {});
    auto& mb = b.object().addComponent<ModeButton>();
    mb.modeType = type;
    modes.modeButtons.emplace_back(&mb);
    if (type == ModeBtnType::BACK) backStep(s, b);
  }
  // The offer's panel stands over everything on the screen, its buttons included.
  unlockPanel.setSiblingIndex(s.childCount() - 1);
  modes.previousScreen = menu.mainMenuPanel;
  modes.nextScreen = &levelScreen;
  modes.loadingScreen = menu.loadingPanel;
  return modes;
}

// One level button: picture, number, lock, stars and the selected marker.
sp::TemplateRef levelButtonTemplate() {
  // The lambda captures nothing and creates every part under the object it is given, so each run
  // wires a LevelUIButton to the parts of its own object.
  return sp::makeTemplate("LevelButton", [](sp::SceneObject& o) {
    // The same size as the grid cells in addLevelScreen; change both together.
    o.addComponent<sp::UiRect>(200.f, 150.f);
    fill(o, kGrey);
    auto& b = o.addComponent<LevelUIButton>();
    b.lvlButton = &o.addComponent<YelkButtonExt>();
    sp::SceneObject& pic = widget(o, "Picture", {0.f, 12.f}, {184.f, 110.f});
    b.lvlSpriteImage = &fill(pic, sp::Color::white());
    b.lvlNumberText = &label(o, "Number", "", {0.f, -58.f}, {190.f, 30.f}, 20);
    sp::SceneObject& lock =
        panel(o, "Locked", {0.f, 12.f}, {184.f, 110.f}, sp::Color::rgb(0.f, 0.f, 0.f, 0.7f));
    label(lock, "Caption", "LOCKED", {0.f, 0.f}, {180.f, 30.f}, 22, kRed);
    b.lvlLockedObject = &lock;
    sp::SceneObject& stars = widget(o, "Stars", {0.f, 55.f}, {120.f, 24.f});
    // Centres at -36, 0 and 36. A 22-unit square turned by 45 degrees is about 31 wide, so
    // neighbours do not touch.
    for (int k = 0; k < 3; ++k)
      panel(stars, "Star" + std::to_string(k), {-36.f + 36.f * k, 0.f}, {22.f, 22.f}, kGold)
          .transform()
          .setLocalEulerAngles({0.f, 0.f, 45.f});
    b.levelStars = &stars;
    // The strip covers y -82 to -74 and the button ends at -75, so it hangs 7 units below, within
    // the grid's spacing of 20.
    sp::SceneObject& selected = panel(o, "Selected", {0.f, -78.f}, {200.f, 8.f}, kGold);
    selected.setActive(false);
    b.lvlSelectedObject = &selected;
  });
}

sp::SceneObject& addLevelScreen(sp::SceneObject& canvas, Menu& menu) {
  sp::SceneObject& s = selectionScreen(canvas, "LevelScreen", "CAREER LEVELS");
  auto& levels = s.addComponent<LevelSelectionScript>();
  sp::SceneObject& view = widget(s, "LevelList", {0.f, 10.f}, {1120.f, 400.f});
  auto& scroll = view.addComponent<sp::ScrollView>();
  scroll.horizontal = false;
  fill(view, sp::Color::rgb(0.f, 0.f, 0.f, 0.25f));
  const int total =
      GlobalGameManager::Instance() ? GlobalGameManager::Instance()->TotalLevels() : 0;
  const int rows = (total + 4) / 5;
  sp::SceneObject& content =
      widget(view, "LevelsContainer", {0.f, 0.f}, {1100.f, std::max(400.f, rows * 170.f)});
  auto& grid = content.addComponent<sp::GridLayout>();
  grid.cellSize = {200.f, 150.f};
  grid.spacing = {20.f, 20.f};
  grid.paddingLeft = 10.f;
  grid.paddingTop = 10.f;
  grid.columns = 5;
  scroll.content = content.getComponent<sp::UiRect>();
  // The list drifts by itself toward its far end.
  view.addComponent<AutoScroller>().scrollRect = &scroll;
  levels.levelsContainer = &content;
  levels.levelItemPrefab = levelButtonTemplate();
  levels.levelSprites = levelPictures();
  levels.nextButton =
      &clickButton(s, "NextButton", "NEXT", {400.f, -245.f}, {200.f, 60.f}, kBlue, {});
  levels.backButton =
      &clickButton(s, "BackButton", "< BACK", {-400.f, -245.f}, {200.f, 60.f}, kRed, {});
  backStep(s, *levels.backButton);
  levels.loadingScreen = menu.loadingPanel;
  return s;
}

void addArenaScreen(sp::SceneObject& canvas, Menu& menu) {
  sp::SceneObject& s = selectionScreen(canvas, "ArenaScreen", "ARENA");
  auto& arena = s.addComponent<ArenaSelectionPanelHandler>();
  GlobalGameManager* root = GlobalGameManager::Instance();
  int i = 0;
  if (root && root->levelFactory)
    for (const auto& [key, level] : root->levelFactory->allLevelModelControllers) {
      float x = -480.f + 192.f * static_cast<float>(i % 6);
      float y = 130.f - 130.f * static_cast<float>(i / 6);
      sp::Button& b = clickButton(s, "Arena" + std::to_string(i), "", {x, y}, {176.f, 112.f}, kGrey,
                                  [&arena, i] { arena.arenaBtnClicked(i); });
      sp::SceneObject& pic = widget(b.object(), "Picture", {0.f, 10.f}, {160.f, 80.f});
      sp::Image& image = fill(pic, sp::Color::white());
      image.sprite = skylinePicture(i);
      arena.allLevelImages.emplace_back(&image);
      label(b.object(), "Name", level->getLevelName(), {0.f, -42.f}, {170.f, 24.f}, 16);
      sp::SceneObject& lock = panel(b.object(), "Lock", {0.f, 10.f}, {160.f, 80.f},
                                    sp::Color::rgb(0.f, 0.f, 0.f, 0.65f));
      label(lock, "Caption", "LOCKED", {0.f, 0.f}, {150.f, 30.f}, 20, kRed);
      arena.allLockedImages.emplace_back(lock.getComponent<sp::Image>());
      ++i;
    }
  sp::SceneObject& big = widget(s, "BigThumb", {-200.f, -120.f}, {300.f, 150.f});
  arena.bigThumbImage = &fill(big, sp::Color::white());
  arena.playButton = &clickButton(
                          s, "PlayButton", "PLAY", {150.f, -120.f}, {220.f, 70.f}, kBlue,
                          [&arena] { arena.playButtonPressed(); }, 30)
                          .object();
  sp::Button& buy = clickButton(
      s, "BuyButton", "BUY", {150.f, -120.f}, {220.f, 70.f}, kGold,
      [&arena] { arena.buyButtonPressed(); }, 24);
  buy.object().getComponent<sp::Text>()->alignment = sp::TextAlignment::UpperCenter;
  arena.priceText = &label(buy.object(), "Price", "", {0.f, -16.f}, {200.f, 26.f}, 20);
  arena.buyButton = &buy.object();
  backStep(s, clickButton(s, "BackButton", "< BACK", {-480.f, -245.f}, {200.f, 60.f}, kRed,
                          [&s, mainRoot = menu.mainMenuPanel] {
                            s.setActive(false);
                            mainRoot->setActive(true);
                          }));
}

}  // namespace

// Needs the canvas, the controller and the finished garage menu, whose main panel holds the
// buttons wired at the end. The level screen is built before the mode screen, which takes it as
// its next screen.
void addSelectionScreens(sp::Scene&, Menu& menu) {
  sp::SceneObject& canvas = *menu.canvas;
  addThumbnails(canvas, menu);
  sp::SceneObject& levelScreen = addLevelScreen(canvas, menu);
  ModeSelection& modes = addModeScreen(canvas, menu, levelScreen);
  // Closes the loop between the two screens; it can only be set now that the mode screen exists.
  levelScreen.getComponent<LevelSelectionScript>()->previousScreen = &modes.object();
  addArenaScreen(canvas, menu);

  auto& over = menu.mainMenuPanel->addComponent<ScreensOverMenu>();
  // These names, like the lookups below, must match those passed to screen(). Once listed, the
  // four screens are hidden whenever the garage menu's root is enabled again.
  for (const char* name : {"LevelSelect", "ModeScreen", "LevelScreen", "ArenaScreen"})
    over.screens.emplace_back(canvas.findChild(name));

  // The main panel's buttons that open them.
  MainUIHandler& ui = *menu.ui;
  sp::SceneObject& mainPanel = *menu.garage->allPanels[0];
  sp::SceneObject* thumbs = canvas.findChild("LevelSelect");
  sp::SceneObject* arena = canvas.findChild("ArenaScreen");
  sp::SceneObject* mainRoot = menu.mainMenuPanel;
  // Hides the whole garage menu, plates included, before showing the mode screen. The root's
  // pointer is copied, while the mode selection is held by reference and must live as long as the
  // button.
  mainPanel.findChild("ModesButton")->getComponent<sp::Button>()->addListener([&modes, mainRoot] {
    mainRoot->setActive(false);
    modes.object().setActive(true);
  });
  // Does not touch the root itself, unlike the other two: the controller prepares the level
  // selection first, and then the thumbnails are shown.
  mainPanel.findChild("LevelsButton")->getComponent<sp::Button>()->addListener([&ui, thumbs] {
    ui.lspShowLevelSelectPanel();
    thumbs->setActive(true);
  });
  // panelEnabled is called by hand after the screen is activated, so the handler gets the call
  // each time the arena is opened from here.
  mainPanel.findChild("ArenaButton")->getComponent<sp::Button>()->addListener([arena, mainRoot] {
    mainRoot->setActive(false);
    arena->setActive(true);
    arena->getComponent<ArenaSelectionPanelHandler>()->panelEnabled();
  });
}

}  // namespace scenes::menu_scene
