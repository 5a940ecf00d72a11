// What a submitted word answers on the board, beside the mascot and the sound: a refused word
// shakes the input pill and tints it for a moment while its letters stay; a word already found
// pulses where it stands on the board.
#include "play/GameFlowFixture.h"

#include "engine/node/Image.h"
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
