// The speech bubble: emotions hide and show the mascot, verdicts hide themselves, the rating
// row remembers a word's verdict, and the bonus effect bursts around the bubble.
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "mascot/CirclesFireWorkAC.h"
#include "mascot/InfoMonsterPopup.h"
#include "mascot/MascotTestScene.h"
#include "mascot/RateVC.h"
#include "support/TestApp.h"
#include "ui/PopupPopAnimator.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using engine::Node;
using game::InfoMonsterPopup;
using game::RateVC;
using testing_support::TestApp;
using Emotion = InfoMonsterPopup::Emotion;

// Gives each test its own app with the mascot scene loaded. The app is declared before the scene
// because the scene's constructor takes a reference to it and loads the scene through it.
struct BubbleFixture : ::testing::Test {
    TestApp app;
    mascot_test::Scene scene{app};
    // One entry for each call of the callback, in order: false when a bubble hides the mascot,
    // true when it gives it back.
    std::vector<bool> actions;

    std::function<void(bool)> record() {
        // Notes the call and then passes the flag on to the mascot, so a test can check both the
        // order of the calls and what they did to the picture.
        return [this](bool shown) {
            actions.push_back(shown);
            scene.monster().SetActive(shown);
        };
    }
    InfoMonsterPopup* front() { return scene.popups().GetCurrentPopupVC<InfoMonsterPopup>(); }
    // Index 1 is the face that Emotion::Wonder switches on.
    Node* emotion(InfoMonsterPopup* p, int i) { return p->emotions[static_cast<std::size_t>(i)].get(); }
    // Opens the description bubble of a word as the game scene does for an open word.
    InfoMonsterPopup* describe(std::int32_t pack, std::int32_t level, const std::string& word) {
        // A description has no emotion, yet it still gets the recording callback, so an unwanted
        // call would show up in actions.
        InfoMonsterPopup* p = InfoMonsterPopup::CreateInfoMonsterPopup(scene.popups(), "A clue for " + word, Emotion::None, record());
        if (!p) return nullptr;
        // Pack, level and word together identify a verdict; they are handed over before Show so
        // that the bubble opens with the row for this word.
        p->SetupRateVC(pack, level, word, "A clue for " + word);
        p->Show();
        app.step(30);
        return p;
    }
};

TEST_F(BubbleFixture, AnEmotionHidesTheMascotWhileItIsOpenAndShowsItsFaceInstead) {
    InfoMonsterPopup* p = InfoMonsterPopup::CreateInfoMonsterPopup(scene.popups(), "kWordAlreadyGuessed", Emotion::Wonder, record(), 1.0f);
    ASSERT_NE(p, nullptr);
    p->Show();
    // No frame has run since Show, so the mascot has to be hidden and the faces switched within
    // that call.
    EXPECT_EQ(actions, std::vector<bool>{false});
    EXPECT_FALSE(scene.monster().MonsterImg()->activeSelf());
    EXPECT_FALSE(emotion(p, 0)->activeSelf());
    EXPECT_TRUE(emotion(p, 1)->activeSelf());
    EXPECT_FALSE(p->rateVC->node().activeSelf()) << "no rating row under a verdict";
    // The popup is destroyed during the steps below, which would leave p dangling; the weak
    // reference can still be tested afterwards.
    engine::WeakRef<InfoMonsterPopup> alive(p);
    // At 60 frames a second this is 1.5 s: 60 frames for the 1.0f passed above and 30 for closing.
    app.step(90);  // auto-hidden after 1 s, then its hide animation
    EXPECT_FALSE(alive);
    EXPECT_EQ(actions, (std::vector<bool>{false, true}));
    EXPECT_TRUE(scene.monster().MonsterImg()->activeSelf());
}

TEST_F(BubbleFixture, ANewBubbleReplacesTheOpenOneAndADescriptionLeavesTheMascotAlone) {
    InfoMonsterPopup* smile = InfoMonsterPopup::CreateInfoMonsterPopup(scene.popups(), "kWordNotInTask", Emotion::Smile, record());
    ASSERT_NE(smile, nullptr);
    smile->Show();
    app.step(30);
    InfoMonsterPopup* d = describe(1, 2, "LOOM");
    ASSERT_NE(d, nullptr);
    // The smile has to be gone, not merely covered, within the 30 frames that describe runs.
    EXPECT_EQ(scene.popups().CurrentPopups().size(), 1u);
    // The smile's hide gave the mascot back; the description never touches it.
    EXPECT_EQ(actions, (std::vector<bool>{false, true}));
    EXPECT_TRUE(scene.monster().MonsterImg()->activeSelf());
    EXPECT_FALSE(emotion(d, 0)->activeSelf());
    EXPECT_FALSE(emotion(d, 1)->activeSelf());
    EXPECT_EQ(d->messageLabel->text(), "A clue for LOOM");
    // The tail points at the mascot from above.
    auto* pop = d->node().getComponent<game::PopupPopAnimator>();
    const engine::Rect target = scene.monster().node().worldRect();
    EXPECT_NEAR(pop->targetWorldPosition.x, target.center().x, 0.5f);
    EXPECT_NEAR(pop->targetWorldPosition.y, target.yMax(), 0.5f);
    // Tail 3 is the one used when the bubble stands above its target.
    EXPECT_TRUE(pop->tails[3]->activeSelf());

    d->SetTextAlpha(0.5f);
    // The copy is taken at half alpha; comparing it with the final colour shows that SetTextAlpha
    // leaves red, green and blue as they were.
    const engine::Color c = d->messageLabel->color;
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    d->SetTextAlpha(1.0f);
    EXPECT_EQ(d->messageLabel->color, c.withAlpha(1.0f));
}

TEST_F(BubbleFixture, AWordRatedOnceShowsTheThanksLineWhenItsBubbleOpensAgain) {
    std::vector<std::tuple<std::int32_t, std::int32_t, std::string, bool>> reported;
    // The signal belongs to the class and not to one bubble. The connection is declared after
    // reported, so it is dropped first and the lambda cannot be called with a dead reference.
    engine::ScopedConnection c = RateVC::WordDescriptionDidRated().connect(
        [&](std::int32_t pack, std::int32_t level, const std::string& word, const std::string&, bool good) {
            reported.emplace_back(pack, level, word, good);
        });
    struct Case {
        const char* word;
        const char* button;
        int stored;
    };
    for (const Case& k : {Case{"BLOOM", "ThumbUp", 1}, Case{"GLOOM", "ThumbDown", -1}}) {
        SCOPED_TRACE(k.word);
        InfoMonsterPopup* p = describe(3, 7, k.word);
        ASSERT_NE(p, nullptr);
        RateVC& rate = *p->rateVC;
        EXPECT_EQ(rate.CurrentState(), RateVC::State::Rate);
        EXPECT_TRUE(rate.rateBtnsContainer->activeSelf());
        EXPECT_FALSE(rate.thanksContainer->activeSelf());
        app.tap(*rate.rateBtnsContainer->find(k.button));
        EXPECT_EQ(rate.CurrentState(), RateVC::State::Thanks);
        EXPECT_FALSE(rate.rateBtnsContainer->activeSelf());
        EXPECT_TRUE(rate.thanksContainer->activeSelf());
        // The key is spelled out, for example rateWordDescription_3_7_BLOOM with the value 1,
        // because changing its form would lose the verdicts players have already stored.
        EXPECT_EQ(engine::Prefs::getInt(std::string("rateWordDescription_3_7_") + k.word), k.stored);
    }
    // One report for each tap; the size is asserted first because the next lines index the vector.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], std::make_tuple(3, 7, std::string("BLOOM"), true));
    EXPECT_EQ(reported[1], std::make_tuple(3, 7, std::string("GLOOM"), false));

    // Stored on disk: a fresh run reads it back.
    engine::Prefs::unload();
    InfoMonsterPopup* again = describe(3, 7, "BLOOM");
    ASSERT_NE(again, nullptr);
    // This is a new bubble and nothing was tapped in it, so Thanks can come just from the stored
    // value.
    EXPECT_EQ(again->rateVC->CurrentState(), RateVC::State::Thanks);
    EXPECT_FALSE(again->rateVC->rateBtnsContainer->activeSelf());
    // The same word in another level has its own verdict.
    InfoMonsterPopup* other = describe(3, 8, "BLOOM");
    ASSERT_NE(other, nullptr);
    // The level is part of the key, so level 8 does not find the verdict given in level 7.
    EXPECT_EQ(other->rateVC->CurrentState(), RateVC::State::Rate);
    EXPECT_TRUE(other->rateVC->notRated());
}

TEST_F(BubbleFixture, TheBonusBubbleBurstsCirclesAroundItselfThatGoAway) {
    InfoMonsterPopup* p = InfoMonsterPopup::CreateInfoMonsterPopup(scene.popups(), "kWordNotInTask", Emotion::Smile, record(), 3.0f);
    ASSERT_NE(p, nullptr);
    p->Show(InfoMonsterPopup::Animation::Circles, {});
    // The circles are looked up before a frame runs, so Show has to create them under
    // animationParent at once.
    auto* circles = p->animationParent->getComponentInChildren<game::CirclesFireWorkAC>();
    ASSERT_NE(circles, nullptr);
    EXPECT_TRUE(circles->IsPlaying());
    engine::WeakRef<game::CirclesFireWorkAC> alive(circles);
    // 120 frames are 2 s, long enough for the burst to end while the bubble, opened for 3 s, still
    // has a second left.
    app.step(120);
    EXPECT_FALSE(alive) << "the burst removes itself";
    EXPECT_TRUE(p->node().activeSelf()) << "the bubble stays for its time";
}

TEST_F(BubbleFixture, AStackWithoutABubbleTemplateGivesNoneWithAnErrorAndTouchesNothing) {
    // The capture has to exist before the call below, or the error would not be counted.
    engine::Log::Capture log;
    scene.popups().sceneSpecificPopups.clear();
    EXPECT_EQ(InfoMonsterPopup::CreateInfoMonsterPopup(scene.popups(), "kWordNotInTask", Emotion::Smile, record(), 2.0f), nullptr);
    // The callback was not called, so the mascot is not left hidden for a bubble that never
    // opened.
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(log.countContaining("no speech bubble template"), 1);
}

} // namespace
