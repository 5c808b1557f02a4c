/*
 * Checks two managers whose behaviour depends on what earlier launches stored: the one that asks
 * for a store review and the one that records the user's consent. A launch is imitated by making a
 * new engine on the same persistent folder, so counters and answers in the preferences carry over
 * while objects start afresh. The consent tests also watch scene changes, since the first scene
 * moves on by itself after a delay and an answer restarts that delay.
 */
#include <gtest/gtest.h>

#include "platform/services/service_hub.h"
#include "services/mediation_settings.h"
#include "services/my_review_manager.h"
#include "services/user_consent_manager.h"
#include "test_support.h"

namespace {

class ReviewTest : public sptest::EngineTest {};

TEST_F(ReviewTest, TheDialogIsRequestedOnTheSecondFourthAndEighthLaunch) {
  std::vector<int> requestedOn;
  for (int launch = 1; launch <= 10; ++launch) {
    makeEngine();
    // The cast reaches the counters of the local implementation, which the general interface
    // doesn't offer. They start from zero at each launch, otherwise the launches after the second
    // would be listed as well.
    auto& review = static_cast<sp::LocalStoreReview&>(sp::ServiceHub::get().storeReview());
    loadTestScene([](sp::Scene& s) { s.createObject("Review").addComponent<MyReviewManager>(); });
    engine->runFrames(3);
    ASSERT_TRUE(MyReviewManager::instance());
    if (review.requests() > 0) requestedOn.push_back(launch);
    // A request is only the first step: the dialog is launched once it has been answered, so both
    // counts are checked.
    if (review.requests() > 0) {
      EXPECT_EQ(review.launches(), 1);
    }
    EXPECT_EQ(engine->prefs().getInt("Launching"), launch);
    engine->shutdown();
  }
  EXPECT_EQ(requestedOn, (std::vector<int>{2, 4, 8}));
}

TEST_F(ReviewTest, ALevelCanAskAndAnErrorShowsNothingAndTheManagerOutlivesLoads) {
  engine->addToBuildList("Other", [](sp::Scene&) {});
  loadTestScene([](sp::Scene& s) { s.createObject("Review").addComponent<MyReviewManager>(); });
  engine->frame();
  engine->loadScene("Other");
  engine->runFrames(2);
  ASSERT_TRUE(MyReviewManager::instance());
  auto& review = static_cast<sp::LocalStoreReview&>(sp::ServiceHub::get().storeReview());
  // Makes requests fail until it is set back to 0. The request is then still counted, but no
  // dialog is launched. This is the first launch, which doesn't ask by itself, so the count of 1
  // comes from the call below.
  review.failRequestsWith(-1);
  MyReviewManager::instance()->ShowTheReview();
  engine->runFrames(3);
  EXPECT_EQ(review.requests(), 1);
  EXPECT_EQ(review.launches(), 0);
  review.failRequestsWith(0);
  MyReviewManager::instance()->ShowTheReview();
  engine->runFrames(3);
  EXPECT_EQ(review.launches(), 1);
}

class ConsentTest : public sptest::EngineTest {
 protected:
  // Build index 0 holds the consent component with its panel; index 1 is the next scene.
  void start() {
    engine->addToBuildList("First", [this](sp::Scene& s) {
      auto& o = s.createObject("UserConsentManager");
      consent = &o.addComponent<UserConsentManager>();
      auto& panel = o.createChild("TermsPanel");
      consent->TermsPanel = &panel;
      consent->PrivacyButton = &o.createChild("PrivacyButton");
      consent->Background = &o.createChild("Background");
    });
    engine->addToBuildList("Next", [](sp::Scene&) {});
    // Added before the first scene is loaded, so that load may be recorded too. The tests clear
    // the list before they look for the move to the next scene.
    engine->activeSceneChanged.add(
        [this](const std::string&, const std::string& now) { loads.push_back(now); });
    engine->loadSceneNow(0);
    engine->frame();
  }
  UserConsentManager* consent = nullptr;
  std::vector<std::string> loads;
};

TEST_F(ConsentTest, TheFirstSceneMovesOnAfterHalfASecond) {
  start();
  loads.clear();
  // 0.45 s is just short of the half second, and the further 0.1 s takes it past.
  engine->runGameSeconds(0.45);
  EXPECT_TRUE(loads.empty());
  engine->runGameSeconds(0.1);
  EXPECT_EQ(loads, std::vector<std::string>{"Next"});
  EXPECT_FALSE(MediationSettings::userConsent());
}

TEST_F(ConsentTest, AnswersAreStoredAndALaterLaunchReadsThem) {
  struct Case {
    bool yes;
    int stored;
  };
  for (Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.yes ? "yes" : "no");
    makeEngine();
    loads.clear();
    start();
    // The answer comes 0.3 s in, so the first delay would have ended at 0.5. A further 0.45 s
    // leads to 0.75 with no load, which shows that the answer restarted the delay, now due at 0.8.
    // The last second leaves room for a second load, which must not come.
    engine->runGameSeconds(0.3);
    loads.clear();
    if (c.yes)
      consent->OnClickYes();
    else
      consent->OnClickNo();
    // The fallback of -1 tells a stored "no", which is 0, from an answer that was never stored.
    EXPECT_EQ(engine->prefs().getInt("userConsent", -1), c.stored);
    EXPECT_EQ(engine->prefs().getInt("TermsShown"), 1);
    EXPECT_EQ(MediationSettings::userConsent(), c.yes);
    EXPECT_FALSE(consent->TermsPanel->activeSelf());
    // Answering inside the half second moves on once, half a second after the answer.
    engine->runGameSeconds(0.45);
    EXPECT_TRUE(loads.empty());
    engine->runGameSeconds(1.0);
    EXPECT_EQ(loads, std::vector<std::string>{"Next"});
    engine->shutdown();

    // Nothing is answered in this launch, so the consent can only come from the stored preference.
    makeEngine();
    start();
    EXPECT_EQ(MediationSettings::userConsent(), c.yes);
    engine->shutdown();
  }
}

TEST_F(ConsentTest, InAnyOtherSceneThePrivacyButtonShows) {
  loadTestScene();  // not at build index 0
  engine->loadSceneNow(engine->buildListSize() - 1);
  engine->addToBuildList("Menu", [this](sp::Scene& s) {
    auto& o = s.createObject("UserConsentManager");
    consent = &o.addComponent<UserConsentManager>();
    consent->TermsPanel = &o.createChild("TermsPanel");
    auto& privacy = o.createChild("PrivacyButton");
    // Hidden beforehand, so that it can be active later only because the manager showed it.
    privacy.setActive(false);
    consent->PrivacyButton = &privacy;
    consent->Background = &o.createChild("Background");
  });
  engine->loadSceneNow("Menu");
  engine->frame();
  EXPECT_FALSE(consent->Background->activeSelf());
  EXPECT_TRUE(consent->PrivacyButton->activeSelf());
  consent->OnClickNo();
  // Twice the half second after which the first scene would move on, so an answer given here
  // changes no scene.
  engine->runGameSeconds(1.0);
  EXPECT_EQ(engine->activeScene()->name(), "Menu");
}

}  // namespace
