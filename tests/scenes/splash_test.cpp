#include <gtest/gtest.h>

#include <vector>

#include "audio/global_sound_manager.h"
#include "audio/play_button_click_sound.h"
#include "audio/sound_manager.h"
#include "launch_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/link_text.h"
#include "services/href_manager.h"
#include "services/user_consent_manager.h"

namespace {

using sptest::LaunchCounts;

class SplashTest : public sptest::LaunchTest {};

// Samples the splash after each frame and keeps a text only when it differs from the last one
// kept, so each stored frame number is the first frame that showed that text.
TEST_F(SplashTest, StatusLinesAndBarFollowTheLoad) {
  launch();
  struct Change {
    int frame;
    std::string text;
  };
  std::vector<Change> changes;
  std::vector<float> bar;  // the slider's value at each splash frame
  // The limit of 1000 frames keeps a launch that never reaches the menu from hanging the test.
  while (scene() != "MainMenu" && engine->time().frameCount() < 1000) {
    engine->frame();
    auto* splash = engine->findObjectOfType<SplashScript>();
    // Frames without a splash add nothing, so bar is indexed from the splash's first frame, not by
    // the engine's frame count.
    if (!splash) continue;
    const std::string& now = splash->timepassStrings->text();
    if (!now.empty() && (changes.empty() || changes.back().text != now))
      changes.push_back({static_cast<int>(engine->time().frameCount()), now});
    bar.push_back(splash->sld->value());
  }
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].text, "INITIALIZING POLICE RADIO");
  EXPECT_EQ(changes[0].frame, LaunchCounts::kSplashStart);
  EXPECT_EQ(changes[1].text, "EMERGENCY DISPATCHERS TAKING SEATS");
  EXPECT_EQ(changes[1].frame, LaunchCounts::runEndFrame(true) + 1);
  EXPECT_EQ(changes[2].text, "ROBOT POLICE START");
  EXPECT_EQ(changes[2].frame, LaunchCounts::menuRequestFrame(true));
  // The bar fills by frame time over 5 s from the splash's first frame and stays full.
  ASSERT_GT(bar.size(), 320u);
  EXPECT_NEAR(bar[0], 0.f, 1e-6);  // the scene's own frame: not started yet
  // At 60 frames a second, 5 s is 300 frames, so index 150 is half full. Indexes 298 and 301 lie
  // on either side of the end and leave room for rounding in the summed frame times.
  EXPECT_NEAR(bar[150], 150.f / 300.f, 1e-3);
  EXPECT_LT(bar[298], 1.f);
  EXPECT_FLOAT_EQ(bar[301], 1.f);
  EXPECT_FLOAT_EQ(bar.back(), 1.f);
}

TEST_F(SplashTest, TheSecondSplashCountsItsDotsAndLoadsNothing) {
  sp::Text* label = nullptr;
  loadTestScene([&](sp::Scene& s) {
    auto& o = s.createObject("NewSplash");
    label = &o.addComponent<sp::Text>();
    o.addComponent<NewSplash>().timepassStrings = label;
  });
  // Left at this scale, a 2 s wait in game time would last 2000 s of frames, far beyond the loop
  // below, so the dots depend on the splash resetting it.
  engine->time().setTimeScale(0.001f);
  std::vector<std::pair<int, std::string>> seen;
  // Nine seconds at 60 frames a second. The three gaps take 360 of the 540 frames, and the
  // remainder would reveal a fifth text or a scene change.
  for (int f = 0; f < 60 * 9; ++f) {
    engine->frame();
    if (seen.empty() || seen.back().second != label->text())
      seen.emplace_back(static_cast<int>(engine->time().frameCount()), label->text());
  }
  std::vector<std::string> texts;
  for (auto& [f, t] : seen) texts.push_back(t);
  EXPECT_EQ(texts, (std::vector<std::string>{"LOADING", "LOADING.", "LOADING..", "LOADING..."}));
  // 2, 2 and 2 s apart, on a time scale it put back to 1.
  EXPECT_EQ(seen[1].first - seen[0].first, 120);
  EXPECT_EQ(seen[2].first - seen[1].first, 120);
  EXPECT_EQ(seen[3].first - seen[2].first, 120);
  EXPECT_EQ(engine->activeScene()->name(), "Test");
}

TEST_F(SplashTest, MenuButtonsClickThroughTheCarriedOverSoundManager) {
  launch();
  ASSERT_GT(runToMenu(), 0);
  engine->frame();
  ASSERT_TRUE(SoundManager::Instance());
  ASSERT_TRUE(GlobalSoundManager::Instance());
  auto* play = engine->findObject("PlayButton");
  ASSERT_TRUE(play);
  auto* effects = SoundManager::Instance()->effects.get();
  // Compared as a difference, so sounds played earlier in the launch don't matter.
  auto before = effects->oneShotCount();
  ASSERT_TRUE(play->getComponent<sp::Button>()->click());
  EXPECT_EQ(effects->oneShotCount(), before + 1);
  EXPECT_EQ(effects->ringingOneShots().back(), "buttonSound");
}

// The scene holds no sound manager, so the click handler has to cope with a missing instance: the
// click still counts and no error about the sound is logged.
TEST_F(SplashTest, AClickWithNoSoundManagerIsSilent) {
  sp::Button* button = nullptr;
  loadTestScene([&](sp::Scene& s) {
    auto& o = s.createObject("Button");
    button = &o.addComponent<sp::Button>();
    o.addComponent<PlayButtonClickSound>();
  });
  engine->frame();
  EXPECT_TRUE(button->click());
  EXPECT_FALSE(log->contains(sp::LogLevel::Error, "buttonSound"));
}

// The key "privacy" is listed twice and the first address wins. "none" is a link in the text
// without an entry, so tapping it succeeds but only logs.
TEST_F(SplashTest, LinksOpenTheirFirstEntryThroughTheAllowedSchemesOnly) {
  sp::LinkText* link = nullptr;
  HrefManager* href = nullptr;
  loadTestScene([&](sp::Scene& s) {
    auto& o = s.createObject("Terms");
    o.addComponent<sp::Text>(
        "Read the <link=privacy>privacy policy</link>, <link=mail>write</link>, "
        "<link=local>this</link> or <link=none>that</link>.");
    link = &o.addComponent<sp::LinkText>();
    href = &o.addComponent<HrefManager>();
    href->hyperLinkDetails = {{"privacy", "https://steelpatrol.example/privacy"},
                              {"privacy", "https://steelpatrol.example/other"},
                              {"mail", "mailto:help@steelpatrol.example"},
                              {"local", "file:///etc/passwd"}};
  });
  engine->frame();
  auto& app = engine->app();
  ASSERT_TRUE(link->tapLink("privacy"));
  ASSERT_TRUE(link->tapLink("mail"));
  ASSERT_TRUE(link->tapLink("local"));
  ASSERT_TRUE(link->tapLink("none"));
  // Three requests from four taps: the refused file address is recorded too, with allowed set to
  // false, while "none" makes no request.
  ASSERT_EQ(app.openRequests().size(), 3u);
  EXPECT_EQ(app.openRequests()[0].address, "https://steelpatrol.example/privacy");
  EXPECT_TRUE(app.openRequests()[1].allowed);
  EXPECT_FALSE(app.openRequests()[2].allowed);
  EXPECT_TRUE(log->contains("Click on the none"));

  // Hidden and shown again, the links still open.
  href->object().setActive(false);
  href->object().setActive(true);
  ASSERT_TRUE(link->tapLink("privacy"));
  // One more request, not two: switching the object off and on must not leave a second listener
  // behind.
  EXPECT_EQ(app.openRequests().size(), 4u);
  // Disabling just the component also stops it listening. The tap itself still succeeds because
  // the link belongs to the text.
  href->setEnabled(false);
  ASSERT_TRUE(link->tapLink("privacy"));
  EXPECT_EQ(app.openRequests().size(), 4u);
}

}  // namespace

namespace {

class ConsentSceneTest : public sptest::LaunchTest {};

// The first scene's consent screen stays hidden and moves on; in the menu only its privacy
// button shows, and it brings back the terms with a working privacy link and answers.
TEST_F(ConsentSceneTest, TheMenuOffersThePrivacyTermsAgain) {
  launch();
  auto* first = engine->findObject("UserConsentManager");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->findChild("TermsPanel")->activeSelf());
  ASSERT_GT(runToMenu(), 0);
  engine->frame();
  sp::SceneObject* consent = nullptr;
  // Looked up afresh because the scene has changed since the first lookup.
  for (auto* c : engine->findObjectsOfType<UserConsentManager>()) consent = &c->object();
  ASSERT_TRUE(consent);
  EXPECT_FALSE(consent->findChild("Background")->activeSelf());
  auto* privacy = consent->findChild("PrivacyButton");
  ASSERT_TRUE(privacy->activeSelf());
  ASSERT_TRUE(privacy->getComponent<sp::Button>()->click());
  auto* terms = consent->findChild("TermsPanel");
  ASSERT_TRUE(terms->activeSelf());
  engine->frame();  // the link manager's first frame

  auto* link = terms->findChild("TermsText")->getComponent<sp::LinkText>();
  ASSERT_TRUE(link->tapLink("privacy"));
  ASSERT_EQ(engine->app().openRequests().size(), 1u);
  EXPECT_EQ(engine->app().openRequests()[0].address,
            engine->settings().getString("links.privacyPolicy"));
  EXPECT_TRUE(engine->app().openRequests()[0].allowed);

  ASSERT_TRUE(terms->findChild("No")->getComponent<sp::Button>()->click());
  // The default of -1 tells a stored refusal, 0, from an answer that was never saved.
  EXPECT_EQ(engine->prefs().getInt("userConsent", -1), 0);
  EXPECT_EQ(engine->prefs().getInt("TermsShown"), 1);
  EXPECT_FALSE(terms->activeSelf());
  // Gives a delayed scene change time to show itself before the scene is checked.
  engine->runGameSeconds(1.0);
  EXPECT_EQ(scene(), "MainMenu");  // no scene change outside the first scene
}

}  // namespace
