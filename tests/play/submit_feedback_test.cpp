// What a submitted word answers on the board, beside the mascot and the sound: a refused word
// shakes the input pill and tints it for a moment while its letters stay; a word already found
// pulses where it stands on the board; every verdict puts its own mark beside the pill.
#include "play/GameFlowFixture.h"

#include "board/GameController.h"
#include "engine/node/Image.h"
#include "engine/tween/Tween.h"
#include "support/Screenshot.h"

#include <algorithm>
#include <cmath>

using namespace play_test;

// Pack 1 level 1 of the English content: letters S Y E U L O F R, words FOR OUR YES YOU YOUR
// YOURSELF.

namespace {

class SubmitFeedback : public GameFlowTest {
protected:
    engine::Node& pill() { return sc()->gameController->topLetterRowVC->node(); }
};

TEST_F(SubmitFeedback, ARefusedWordShakesAndTintsThePillForAMoment) {
    startGame();
    const float restX = pill().anchoredPosition().x;
    const engine::Color own = pill().find("Well")->getComponent<engine::Image>()->color;
    submit("ROF");  // letters of the level that make no word
    float furthest = 0;
    bool tinted = false;
    for (int f = 0; f < 20; ++f) {
        app.step();
        furthest = std::max(furthest, std::fabs(pill().anchoredPosition().x - restX));
        const engine::Color c = pill().find("Well")->getComponent<engine::Image>()->color;
        tinted = tinted || (c.r - c.g > 0.2f);
    }
    EXPECT_GT(furthest, 8.0f) << "the pill shakes";
    EXPECT_TRUE(tinted) << "the pill turns red";
    wait(1.0f);
    EXPECT_FLOAT_EQ(pill().anchoredPosition().x, restX) << "and comes to rest where it was";
    EXPECT_TRUE(testing_support::near(pill().find("Well")->getComponent<engine::Image>()->color, own, 2));
    EXPECT_EQ(sc()->gameController->CurrentInputLetters(), "ROF") << "the letters stay for mending";
}

TEST_F(SubmitFeedback, AWordFoundAgainPulsesOnTheBoardAndNothingShakes) {
    startGame();
    submit("FOR");
    wait(2.0f);
    const float restX = pill().anchoredPosition().x;
    submit("FOR");
    float largest = 0;
    for (int f = 0; f < 40; ++f) {
        app.step();
        largest = std::max(largest, wordCell("FOR")->node().rectValue().localScale.x);
        EXPECT_FLOAT_EQ(pill().anchoredPosition().x, restX);
    }
    EXPECT_GT(largest, 1.08f) << "the found word pulses";
    wait(1.0f);
    EXPECT_FLOAT_EQ(wordCell("FOR")->node().rectValue().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(wordCell("YES")->node().rectValue().localScale.x, 1.0f) << "only the word found again";
}

} // namespace

namespace {

// Every verdict has a mark of its own shape beside the pill, so none rests on colour or motion.
struct MarkCase {
    std::vector<std::string> words;  // submitted in turn; the last one's mark is checked
    game::FeedbackMark mark;
};

class FeedbackMarks : public SubmitFeedback, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override { engine::TweenManager::reduceMotion = false; }
    engine::Node* markNode() { return pill().find("FeedbackMark"); }
};

TEST_P(FeedbackMarks, EachVerdictShowsItsOwnMarkForAMomentWithOrWithoutMotion) {
    const bool reduced = GetParam();
    const MarkCase cases[] = {
        {{"FOR"}, game::FeedbackMark::Right},
        {{"ROF"}, game::FeedbackMark::Wrong},
        {{"YES", "YES"}, game::FeedbackMark::Repeated},
        {{"ROSE"}, game::FeedbackMark::Bonus},
        {{"LOSE", "LOSE"}, game::FeedbackMark::Repeated},
    };
    startGame();
    engine::TweenManager::reduceMotion = reduced;
    ASSERT_NE(markNode(), nullptr);
    EXPECT_FALSE(markNode()->activeSelf()) << "no mark before a word is judged";
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.words.back());
        for (const std::string& w : c.words) {
            sc()->gameController->ResetInput();
            submit(w);
        }
        app.step();
        const auto* image = markNode()->getComponent<engine::Image>();
        ASSERT_TRUE(markNode()->activeInHierarchy());
        EXPECT_EQ(image->sprite, game::GameController::FeedbackMarkSprite(c.mark));
        EXPECT_GT(image->color.a, 0.9f);
        if (reduced) {
            EXPECT_FLOAT_EQ(markNode()->rectValue().localScale.x, 1.0f) << "shown at once, no pop";
        }
        wait(0.8f);
        EXPECT_TRUE(markNode()->activeSelf()) << "held long enough to read, motion or not";
        wait(1.5f);
        EXPECT_FALSE(markNode()->activeSelf()) << "and gone before long";
    }
    // A tap on the mascot with nothing built is no wrong word.
    sc()->gameController->ResetInput();
    sc()->MonsterBtnTapped();
    app.step();
    EXPECT_FALSE(markNode()->activeSelf()) << "no wrong mark for an empty input";
}

INSTANTIATE_TEST_SUITE_P(Motion, FeedbackMarks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reduced" : "Full"; });

} // namespace
