/*
 * Runs tweens that change a label's text: counting to a number, with or without scrambling, and
 * typing a string. The tests step the engine by frames, sixty to a second, and look at the label
 * along the way or at the end.
 */
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "test_support.h"

namespace {

class TextTweenTest : public sptest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loadTestScene();
    label = &engine->createObject("Label").addComponent<sp::Text>();
  }
  sp::Text* label = nullptr;
};

TEST_F(TextTweenTest, CountingEndsOnTheTargetAndScramblesOnTheWay) {
  label->setText("100");
  std::vector<std::string> seen;
  sp::tween::countTo(*label, 100, 1350, 1.f, true).onUpdate([&] { seen.push_back(label->text()); });
  engine->runFrames(61);
  EXPECT_EQ(label->text(), "1350");
  ASSERT_GT(seen.size(), 50u);
  for (const auto& s : seen)
    EXPECT_TRUE(s.find_first_not_of("0123456789") == std::string::npos) << s;

  label->setText("0");
  sp::tween::countTo(*label, 0, 40, 1.f).setEase(sp::Ease::Linear);
  engine->runFrames(30);
  EXPECT_NEAR(std::stoi(label->text()), 20, 1) << "without scramble it counts";
}

TEST_F(TextTweenTest, TypingRevealsTheTargetOverTheOldText) {
  label->setText("0000");
  sp::tween::typeText(*label, "1234", 1.f).setEase(sp::Ease::Linear).setRealTime();
  // Game time all but stops here, so the text can only advance by real time.
  engine->time().setTimeScale(0.00001f);
  engine->runFrames(31);
  // Just past half of the second, two of four characters have been typed: "12" over "0000" shows
  // as "1200".
  EXPECT_EQ(label->text(), "1200");
  engine->runFrames(30);
  EXPECT_EQ(label->text(), "1234");
}

TEST_F(TextTweenTest, RichTypingKeepsTagsWhole) {
  label->setText("");
  std::vector<std::string> seen;
  sp::tween::typeText(*label, "<b>50</b>", 1.f, true).setEase(sp::Ease::Linear).onUpdate([&] {
    seen.push_back(label->text());
  });
  engine->runFrames(61);
  EXPECT_EQ(label->text(), "<b>50</b>");
  for (const auto& s : seen)
    EXPECT_TRUE(s.empty() || s.rfind("<b>", 0) == 0) << "never a broken tag: " << s;
  // Halfway, one of the two visible characters is out; the tags don't count as typing steps.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "<b>5"), seen.end());
}

}  // namespace
