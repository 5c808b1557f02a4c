/*
 * Checks how the cross-promotion plugin picks, shows and opens its pictures, and how the smaller
 * icon components react to being switched on and off. The plugin tests write a package to disk
 * with havePackage() and then call load(), which builds the scene and leaves the plugin with a
 * picture chosen. From there they call the plugin directly and compare its index, its texture and
 * the stored adImageLoadSequence. The icon tests need no package and work by toggling objects and
 * running frames.
 */
#include <set>

#include "crosspromo_fixture.h"
#include "platform/ui/ui.h"
#include "services/cp_plugin.h"
#include "services/cross_promotion_enable_disable.h"
#include "services/cross_promotional_ads.h"
#include "services/disable_cp_icon_if_enabled.h"
#include "services/enable_disable_cp.h"

namespace {

// Adds a ready-made package and a scene builder to the cross-promotion fixture. The three pointers
// are set by load() and belong to the scene it built, so a second load() replaces them.
class CPPluginTest : public sptest::CrossPromoTest {
 protected:
  CPPluginInitializer* init = nullptr;
  CPPlugin* plugin = nullptr;
  sp::RawImage* raw = nullptr;

  // A package already on disk (this week's), so nothing is downloaded.
  void havePackage(const std::vector<std::pair<std::string, std::string>>& files) {
    std::filesystem::create_directories(pluginDir());
    // A failed ASSERT in a helper returns from the helper only; the test that called it carries on
    // with the failure recorded.
    ASSERT_TRUE(sp::files::writeAtomic(pluginFile("com.test.game.zip"), goodZip()));
    for (auto& [name, bytes] : files) ASSERT_TRUE(sp::files::writeAtomic(pluginFile(name), bytes));
  }
  // Call after havePackage(), since the tests expect a chosen picture as soon as this returns.
  // Without the initializer, init keeps its earlier value, which is null on a first load.
  void load(bool inSequence, bool newImageOnHide = false, bool withInitializer = true) {
    loadTestScene([&](sp::Scene& s) {
      if (withInitializer) {
        init = addInitializer(s);
        init->loadInSequence = inSequence;
        init->everyHideNewImage = newImageOnHide;
      }
      auto& o = s.createObject("CPPlugin");
      // The picture sits on a child object named AdButton. The tests never assign plugin->adButton
      // themselves, yet expect it to refer to this child.
      auto& button = o.createChild("AdButton");
      raw = &button.addComponent<sp::RawImage>();
      plugin = &o.addComponent<CPPlugin>();
      plugin->adImage = raw;
    });
  }
};

// With nothing stored, the first load already steps from 0 to 1. After index 2 the next step would
// be 3, past the list of three, so it wraps to 0.
TEST_F(CPPluginTest, InSequenceThreePicturesGoOneTwoZeroOne) {
  havePackage({{"com.maker.a.png", sptest::pngBytes(1, 1)},
               {"com.maker.b.jpg", sptest::jpgBytes(2, 2)},
               {"com.maker.c.png", sptest::pngBytes(3, 3)}});
  load(true);
  std::vector<int> seen = {plugin->currentIndex};
  for (int i = 0; i < 4; ++i) {
    plugin->InitializeImages();
    seen.push_back(plugin->currentIndex);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2}));
  EXPECT_EQ(engine->prefs().getInt("adImageLoadSequence"), 2);
  // The list is rebuilt, not grown, and names stay in byte order.
  EXPECT_EQ(plugin->imageNames,
            (std::vector<std::string>{"com.maker.a.png", "com.maker.b.jpg", "com.maker.c.png"}));
  ASSERT_TRUE(raw->texture);
  // Each picture's width is its index plus one, so a width of 3 proves that the third file is on
  // show and not just that the index moved.
  EXPECT_EQ(raw->texture->width(), 3);
  EXPECT_TRUE(plugin->isReady);
}

TEST_F(CPPluginTest, AStoredIndexOutsideTheListWrapsToTheFirstPicture) {
  havePackage(
      {{"com.maker.a.png", sptest::pngBytes(1, 1)}, {"com.maker.b.png", sptest::pngBytes(2, 1)}});
  // With two pictures, 1 is the last valid index and stepping on wraps. The values 2 and 9 lie
  // past the list and -4 before it; all four must end at 0 and never be used to read the list.
  for (int stored : {1, 2, 9, -4}) {
    SCOPED_TRACE(stored);
    engine->prefs().setInt("adImageLoadSequence", stored);
    load(true);
    EXPECT_EQ(plugin->currentIndex, 0);
    EXPECT_EQ(raw->texture->width(), 1);
  }
}

// The ending is compared with case: .PNG, .Jpg and .jpeg are all left out. The package's own zip
// lies in the same folder and must not be listed either.
TEST_F(CPPluginTest, OnlyExactlyPngAndJpgNamesAreUsed) {
  havePackage({{"com.maker.upper.PNG", sptest::pngBytes(1, 1)},
               {"com.maker.jpeg.jpeg", sptest::jpgBytes(1, 1)},
               {"com.maker.Mixed.Jpg", sptest::jpgBytes(1, 1)},
               {"notes.txt", "x"},
               {"com.maker.ok.jpg", sptest::jpgBytes(5, 5)}});
  load(false);
  EXPECT_EQ(plugin->imageNames, std::vector<std::string>{"com.maker.ok.jpg"});
  // With a single usable name even the random order can only choose index 0, so the checks are
  // exact.
  EXPECT_EQ(plugin->currentIndex, 0);
  EXPECT_EQ(raw->texture->width(), 5);
}

TEST_F(CPPluginTest, RandomOrderStaysInTheListAndIsStored) {
  std::vector<std::pair<std::string, std::string>> files;
  for (char c = 'a'; c <= 'e'; ++c)
    files.push_back({std::string("com.maker.") + c + ".png", sptest::pngBytes(1, 1)});
  havePackage(files);
  load(false);
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    plugin->InitializeImages();
    ASSERT_GE(plugin->currentIndex, 0);
    ASSERT_LT(plugin->currentIndex, 5);
    // The random choice is stored after each draw just as the sequential one is.
    EXPECT_EQ(engine->prefs().getInt("adImageLoadSequence"), plugin->currentIndex);
    seen.insert(plugin->currentIndex);
  }
  // Forty draws from five pictures should reach at least three of them. The bound is kept loose so
  // the result doesn't hang on one particular random run.
  EXPECT_GT(seen.size(), 2u);
}

// Loading picks index 1 and leaves the button hidden. Hiding it after a show moves on to the next
// picture, which with two files wraps to index 0, the one that is 1 wide.
TEST_F(CPPluginTest, ShowAndHideTheButtonWhenReadyAndRotateOnHide) {
  havePackage(
      {{"com.maker.a.png", sptest::pngBytes(1, 1)}, {"com.maker.b.png", sptest::pngBytes(2, 2)}});
  load(true, true);
  sp::SceneObject& button = *plugin->adButton;
  EXPECT_EQ(button.name(), "AdButton");
  EXPECT_FALSE(button.activeSelf());
  plugin->ShowAdButton();
  EXPECT_TRUE(button.activeSelf());
  EXPECT_EQ(plugin->currentIndex, 1);
  plugin->HideAdButton();
  EXPECT_FALSE(button.activeSelf());
  EXPECT_EQ(plugin->currentIndex, 0);
  EXPECT_EQ(raw->texture->width(), 1);
}

// Readiness depends on having a listed name, not on decoding. The name passes the filter, so the
// plugin is ready, but the bytes are no picture and the texture stays null.
TEST_F(CPPluginTest, APictureThatDoesNotDecodeShowsNoTexture) {
  havePackage({{"com.maker.broken.png", "<html>oops</html>"}});
  load(true);
  EXPECT_TRUE(plugin->isReady);
  EXPECT_FALSE(raw->texture);
}

TEST_F(CPPluginTest, WithoutAPackageItSaysSoAndStaysHidden) {
  load(true, false, false);
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "CP Plugin Not Initialized"));
  EXPECT_FALSE(plugin->isReady);
  // Asking for the button before the plugin is ready must leave it hidden, so callers needn't
  // check isReady first.
  plugin->ShowAdButton();
  EXPECT_FALSE(plugin->adButton->activeSelf());
}

TEST_F(CPPluginTest, OpenURLTakesThePackageIdentifierFromTheFileName) {
  havePackage({{"com.maker.alpha.png", sptest::pngBytes(1, 1)}});
  load(true);
  plugin->OpenURL();
  ASSERT_EQ(engine->app().openRequests().size(), 1u);
  EXPECT_EQ(engine->app().openRequests()[0].address, "market://details?id=com.maker.alpha");

  struct Case {
    const char* file;
    const char* id;
  };
  // Only the last extension is cut, so x.png.jpg gives x.png. The result goes into an address
  // after "id=", where characters such as & or ? would change the query, so a name containing them
  // gives an empty identifier.
  for (auto c : std::vector<Case>{{"com.maker.b.jpg", "com.maker.b"},
                                  {"com.maker_c.png", "com.maker_c"},
                                  {"x.png.jpg", "x.png"},
                                  {"a b.png", ""},
                                  {"x&y=1.png", ""},
                                  {"x?id=evil.png", ""},
                                  {"x:y.jpg", ""},
                                  {".png", ""}})
    EXPECT_EQ(CPPlugin::packageIdentifierOf(c.file), c.id) << c.file;
}

// The file still counts as a picture and can be shown; only opening it is refused, with a log line
// and no request.
TEST_F(CPPluginTest, APictureNameThatIsNoIdentifierOpensNothing) {
  havePackage({{"evil&x=1.png", sptest::pngBytes(1, 1)}});
  load(true);
  plugin->OpenURL();
  EXPECT_TRUE(engine->app().openRequests().empty());
  EXPECT_TRUE(log->contains("not a package identifier"));
}

TEST_F(CPPluginTest, ASecondPluginRemovesItsObject) {
  havePackage({{"com.maker.a.png", sptest::pngBytes(1, 1)}});
  load(true);
  auto& extra = engine->activeScene()->createObject("CPPlugin2");
  extra.createChild("AdButton");
  extra.addComponent<CPPlugin>();
  // The duplicate is given a frame to go away. The first plugin must remain the shared instance,
  // and extra shouldn't be used after this point.
  engine->frame();
  EXPECT_EQ(CPPlugin::instance(), plugin);
  EXPECT_EQ(engine->findObjectsOfType<CPPlugin>().size(), 1u);
}

class IconComponentsTest : public sptest::EngineTest {
 protected:
  // Members, not locals: the disable hooks run again when the engine goes at tear-down.
  int enables = 0, disables = 0, oldListener = 0;
};

TEST_F(IconComponentsTest, PanelsHideAndShowTheIcon) {
  sp::SceneObject *icon = nullptr, *panel = nullptr, *cover = nullptr, *hooks = nullptr;
  loadTestScene([&](sp::Scene& s) {
    icon = &s.createObject("CPIcon");
    panel = &s.createObject("Panel");
    // Switched off before the component is added, so the enable hook first runs when the test
    // activates the object.
    panel->setActive(false);
    panel->addComponent<EnableDisableCP>().CpIcon = icon;
    cover = &s.createObject("Cover");
    cover->setActive(false);
    cover->addComponent<DisableCPIconIfEnabled>().cpIcon = icon;
    hooks = &s.createObject("Hooks");
    hooks->setActive(false);
    auto& h = hooks->addComponent<CrossPromotionEnableDisable>();
    h.onEnableActions.add([&] { ++enables; });
    h.onDisableActions.add([&] { ++disables; });
  });
  panel->setActive(true);
  EXPECT_FALSE(icon->activeSelf());
  panel->setActive(false);
  EXPECT_TRUE(icon->activeSelf());

  // Unlike the panel, the cover keeps acting: the icon is switched on again by hand and the next
  // frame hides it. Once the cover is off, the icon stays visible.
  cover->setActive(true);
  engine->frame();
  EXPECT_FALSE(icon->activeSelf());
  icon->setActive(true);
  engine->frame();
  EXPECT_FALSE(icon->activeSelf());
  cover->setActive(false);
  icon->setActive(true);
  engine->frame();
  EXPECT_TRUE(icon->activeSelf());

  hooks->setActive(true);
  hooks->setActive(false);
  hooks->setActive(true);
  // On, off, on gives two enables and one disable; being built inactive counts as neither.
  EXPECT_EQ(enables, 2);
  EXPECT_EQ(disables, 1);
}

TEST_F(IconComponentsTest, CrossPromotionalAdsPicksAPictureAndOpensItsAddress) {
  std::vector<std::shared_ptr<const sp::Sprite>> sprites;
  for (int i = 1; i <= 3; ++i)
    sprites.push_back(sp::Sprite::create(sp::Texture::solid("s", i, i, 0, 0, 0)));
  sp::SceneObject* obj = nullptr;
  CrossPromotionalAds* ads = nullptr;
  sp::Button* button = nullptr;
  loadTestScene([&](sp::Scene& s) {
    obj = &s.createObject("AdButton");
    // Kept inactive until the pictures and addresses are filled in, because a choice is made on
    // each activation.
    obj->setActive(false);
    obj->addComponent<sp::Image>();
    button = &obj->addComponent<sp::Button>();
    button->addListener([&] { ++oldListener; });
    ads = &obj->addComponent<CrossPromotionalAds>();
    ads->adSprites = sprites;
    ads->adUrls = {"https://store.example/1", "https://store.example/2", "https://store.example/3"};
  });
  std::set<int> seen;
  for (int round = 0; round < 12; ++round) {
    obj->setActive(true);
    int i = ads->index;
    seen.insert(i);
    // Pictures and addresses are matched by position, so the index must select the same entry in
    // both lists.
    EXPECT_EQ(obj->getComponent<sp::Image>()->sprite, sprites[i]);
    ASSERT_TRUE(button->click());
    EXPECT_EQ(engine->app().openRequests().back().address, ads->adUrls[i]);
    obj->setActive(false);
  }
  // The component replaces the button's earlier listener. Twelve requests for twelve clicks also
  // show that repeated activation doesn't pile up listeners.
  EXPECT_EQ(oldListener, 0);
  EXPECT_EQ(engine->app().openRequests().size(), 12u);
  EXPECT_GT(seen.size(), 1u);

  ads->adSprites.clear();
  obj->setActive(true);  // nothing to show: logged, no failure
  EXPECT_TRUE(log->contains("has no pictures"));
}

}  // namespace
