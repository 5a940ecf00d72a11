// Shuffling: the random permutation, the shuffle animation, and the letter set's animated
// shuffle played with taps.
#include "BoardFixture.h"

#include "board/ShuffleObjectsAC.h"
#include "core/Utils.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"

#include <algorithm>
#include <set>

using namespace board_test;
using engine::Log;

// The numbers run from the first argument up to, but not including, the second.
TEST(GenerateSequenceOfRandomNumbers, DrawsAPermutationAndReportsAPoolTooSmall) {
    testing_support::TestApp app;
    std::set<int> firsts;
    for (int i = 0; i < 200; ++i) {
        auto p = game::Utils::GenerateSequenceOfRandomNumbers(0, 8);
        ASSERT_EQ(p.size(), 8u);
        // This must come before the sort, after which p[0] would be 0 in every round.
        firsts.insert(p[0]);
        std::sort(p.begin(), p.end());
        EXPECT_EQ(p, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
    // In a fair draw a given number misses first place 200 times in a row with a chance of
    // (7/8)^200, about 2.5e-12, so a missing one points to a biased draw.
    EXPECT_EQ(firsts.size(), 8u) << "every number comes first sometimes";

    Log::Capture log;
    // From 3 up to 8 there are only five numbers, 3 to 7. They are still returned, but an error is
    // logged.
    auto shortPool = game::Utils::GenerateSequenceOfRandomNumbers(3, 8);
    std::sort(shortPool.begin(), shortPool.end());
    EXPECT_EQ(shortPool, (std::vector<std::int32_t>{3, 4, 5, 6, 7}));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(game::Utils::GenerateSequenceOfRandomNumbers(0, -2).empty());
    EXPECT_TRUE(game::Utils::GenerateSequenceOfRandomNumbers(0, 0).empty());
    // The count is cumulative: one error from the short pool and just one more from the two empty
    // requests together.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
}

namespace {

// Three letters A, B and C stand at x = 0, 150 and 300, each with an image and a button. The
// animation sits on a node beside the row, so hiding the row does not stop it.
class ShuffleAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.backend().setStep(0.02);
        app.world().scenes().add("Shuffle", [](engine::Node& root) {
            engine::Node& canvas = referenceCanvas(root);
            engine::Node& row = canvas.addChild("Row");
            for (int i = 0; i < 3; ++i) {
                engine::Node& n = row.addChild(std::string(1, static_cast<char>('A' + i)));
                n.rect().anchoredPosition = {i * 150.0f, 0};
                n.addComponent<engine::Image>();
                n.addComponent<engine::Button>();
            }
            canvas.addChild("Animation").addComponent<game::ShuffleObjectsAC>();
        });
        app.loadScene("Shuffle");
        app.step();
        row = app.find("Canvas/Row");
        ac = app.find("Canvas/Animation")->getComponent<game::ShuffleObjectsAC>();
    }
    testing_support::TestApp app{0.02};
    engine::Node* row = nullptr;
    // The animation destroys itself when it has finished, so this pointer must not be used after
    // that.
    game::ShuffleObjectsAC* ac = nullptr;
};

} // namespace

TEST_F(ShuffleAnimationTest, InertCopiesSwapSlotsGrowBackToTheBoundAndTheRunLastsDelayPlusDuration) {
    // C is the letter that order {2, 0, 1} sends to slot 0, so its copy shows both the swap and
    // the bound on the scale.
    row->child(2)->setLocalScale(1.5f);
    // Without random delays the length of the run depends only on the delay and the duration.
    ac->randomMaxDelayForObjs = 0;
    ac->duration = 0.5f;
    ac->SetDelayBeforePlay(0.2f);
    const engine::Vec2 slot0 = row->child(0)->worldPosition();
    bool finished = false;
    double finishedAt = -1;
    const double start = app.world().time().time();
    // Entry i names the letter that goes to slot i: C to slot 0, A to slot 1, B to slot 2. The
    // kinds listed last are the components the copies must lack.
    ac->Setup(*row, {2, 0, 1}, {game::ShuffleObjectsAC::KindOf<engine::Button>()}).Play([&] {
        finished = true;
        finishedAt = app.world().time().time() - start;
    });

    float largest = 0;
    bool checkedSwap = false;
    // A weak reference turns null when the animation removes itself, which lets the loop stop
    // instead of reading a dead object.
    engine::WeakRef<game::ShuffleObjectsAC> animation(ac);
    for (int frame = 0; frame < 100 && !finished; ++frame) {
        app.step();
        if (!animation) break;
        auto copies = animation->Copies();
        // There are frames without copies, such as those of the delay before the run; they are
        // passed over.
        if (copies.empty() || !copies[0]) continue;
        EXPECT_FALSE(row->activeSelf()) << "the real objects are hidden while copies move";
        // From 0.5 s on, 0.3 s into the run of 0.5 s, the copies should be in their new slots and
        // growing. Earlier scales are left out, since C starts at 1.5 and would spoil the maximum.
        const bool growing = app.world().time().time() - start > 0.2 + 0.3;
        for (engine::Node* c : copies) {
            EXPECT_EQ(c->getComponent<engine::Button>(), nullptr) << "copies take no taps";
            if (growing) largest = std::max(largest, c->rectValue().localScale.x);
        }
        if (!checkedSwap && growing) {
            checkedSwap = true;
            EXPECT_EQ(copies[0]->name(), "C") << "copy p[0] = 2 moved to slot 0";
            EXPECT_NEAR(copies[0]->worldPosition().x, slot0.x, 0.01);
        }
    }
    ASSERT_TRUE(finished);
    // Guards against a run in which no frame ever reached the checks in the loop.
    EXPECT_TRUE(checkedSwap);
    // Nominally delay + duration; each of its three waits ends on a frame.
    EXPECT_GE(finishedAt, 0.7 - 1e-6);
    // The upper limit is 0.7 + 3 x 0.02 = 0.76 s.
    EXPECT_LE(finishedAt, 0.7 + 3 * 0.02 + 1e-6);
    EXPECT_LE(largest, 1.0f + 1e-4f) << "the copy of a letter scaled to 1.5 grows back only to the bound";
    // The lower limit shows that the copies really grew back and did not merely stay small.
    EXPECT_GT(largest, 0.95f);
    app.step();
    EXPECT_EQ(app.find("Canvas/Animation"), nullptr) << "the animation removes itself";
    EXPECT_EQ(app.find("Canvas/Animation/C"), nullptr);
}

TEST_F(ShuffleAnimationTest, AnOrderThatIsNoPermutationLeavesTheCopiesInPlace) {
    Log::Capture log;
    bool finished = false;
    // 0 appears twice and 2 is missing. The run must still call its end callback, or whoever waits
    // for it would be stuck.
    ac->Setup(*row, {0, 0, 1}, {}).Play([&] { finished = true; });
    app.stepUntil([&] { return finished; }, 200);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.contains("not a permutation"));
}

TEST_F(BoardTest, AShuffleAnimatesOnceAtATimeAndBlocksTapsUntilItHasFinished) {
    setup(words({"BAT", "STONE"}), {"B", "A", "T", "S", "E", "O", "R", "N"});
    int willShuffle = 0;
    // The connection is declared after the counter it captures, so it is cut before the counter
    // goes away.
    engine::ScopedConnection c = letterSet().LettersWillShuffle.connect([&] { ++willShuffle; });
    tapLetter("S");
    game::LetterCellVC* picked = setCell("S");
    // The cells in their order before the shuffle, kept to compare both order and membership
    // afterwards.
    const auto before = letterSet().CellsInDisplayOrder();

    board->TryShuffleLetters();
    board->TryShuffleLetters();
    EXPECT_EQ(willShuffle, 1);
    EXPECT_FALSE(letterSet().CanTryShuffleLetters());
    int animations = 0;
    // The running animation is a direct child of the letter set's node, so counting children shows
    // whether the second request started another.
    for (auto& child : letterSet().node().children())
        if (child->getComponent<game::ShuffleObjectsAC>()) ++animations;
    EXPECT_EQ(animations, 1) << "a request during a run is ignored";

    // Taps land on the moving copies, which take none; the real letters take none either.
    app.tap(before[2]->node());
    app.tap(before[5]->node());
    for (game::LetterCellVC* cell : before) EXPECT_FALSE(cell->RaycastTargetEnabled());
    EXPECT_EQ(board->CurrentInputLetters(), "S");

    ASSERT_TRUE(app.stepUntil([&] { return letterSet().CanTryShuffleLetters(); }, 240));
    // One more frame lets the finished animation remove its node before the children are checked
    // below.
    app.step();
    auto after = letterSet().CellsInDisplayOrder();
    EXPECT_NE(after, before) << "the seeded order changed";
    // Sorting both lists of cell pointers takes the order out of the comparison: the same cells
    // must be there, none lost or doubled.
    std::sort(after.begin(), after.end());
    auto sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    EXPECT_EQ(after, sortedBefore);
    // A picked letter is one whose IsOn() is false.
    EXPECT_FALSE(picked->IsOn()) << "a picked letter is shuffled along and stays picked";
    EXPECT_TRUE(letterSet().lettersParent->activeSelf());
    for (auto& child : letterSet().node().children()) EXPECT_EQ(child->getComponent<game::ShuffleObjectsAC>(), nullptr);

    // The new letter is added after the S picked before the shuffle, so the input survived and
    // taps work again.
    tapLetter("B");
    EXPECT_EQ(board->CurrentInputLetters(), "SB");
    EXPECT_EQ(willShuffle, 1);
}

namespace {
// Counts the node itself and everything below it, so a leaf gives 1.
std::size_t nodesIn(const engine::Node& n) {
    std::size_t count = 1;
    for (auto& c : n.children()) count += nodesIn(*c);
    return count;
}
} // namespace

// Leaving the scene in the middle of a shuffle: the animation's routine, its tweens, the
// copies and every cell go with the scene; nothing calls back into the dead board.
TEST_F(BoardTest, LeavingTheSceneMidShuffleLeavesNothingBehind) {
    setup(words({"BAT", "STONE"}), {"B", "A", "T", "S", "E", "O", "R", "N"});
    tapLetter("B");
    board->TryShuffleLetters();
    app.step(8);
    // Both checks make sure the scene is left in the middle of a run; after a finished shuffle the
    // test would prove nothing.
    ASSERT_FALSE(letterSet().CanTryShuffleLetters());
    ASSERT_GT(app.world().tweens().activeCount(), 0u);

    app.world().scenes().add("Empty", [](engine::Node& root) { root.addChild("Nothing"); });
    app.world().loadScene("Empty");
    app.step(3);
    EXPECT_EQ(app.world().scheduler().activeCount(), 0u);
    EXPECT_EQ(app.world().tweens().activeCount(), 0u);
    // Every live node must be reachable from one of the two roots. A copy or cell that outlived
    // its scene would make the live count larger than the sum.
    EXPECT_EQ(engine::Node::liveCount(),
              nodesIn(app.world().sceneRoot()) + nodesIn(app.world().persistentRoot()));
}

// A finger sliding along the letter set shuffles it once and picks no letter; a wobble on one
// letter or an up-and-down drag is no swipe.
TEST_F(BoardTest, ASwipeAlongTheLettersShufflesOnceAndPicksNone) {
    // The cells are positions in display order, not particular letters.
    struct Case {
        const char* what;
        int fromCell, toCell;
        engine::Vec2 extra;  // added to the end point, window pixels
        int shuffles;
    };
    const Case cases[] = {
        {"along the set", 1, 6, {0, 0}, 1},
        {"back the other way", 6, 0, {0, 0}, 1},
        {"a wobble on one letter", 3, 3, {14, 0}, 0},
        {"up and down", 2, 2, {0, -260}, 0},
    };
    // The board is set up once and all cases run on it in turn, so each starts from the order the
    // previous one left.
    setup(words({"BAT", "STONE"}), {"B", "A", "T", "S", "E", "O", "R", "N"});
    for (const Case& c : cases) {
        int willShuffle = 0;
        engine::ScopedConnection listen = letterSet().LettersWillShuffle.connect([&] { ++willShuffle; });
        // Read afresh for each case, because an earlier swipe has moved the letters.
        const auto cells = letterSet().CellsInDisplayOrder();
        engine::Vec2 from, to;
        ASSERT_TRUE(engine::HeadlessBackend::screenCenterOf(cells[c.fromCell]->node(), from));
        ASSERT_TRUE(engine::HeadlessBackend::screenCenterOf(cells[c.toCell]->node(), to));
        app.drag(from, {to.x + c.extra.x, to.y + c.extra.y}, 12);
        EXPECT_EQ(willShuffle, c.shuffles) << c.what;
        // Where no shuffle started this holds at once; otherwise it waits for the run to end, so
        // the next case is not ignored.
        ASSERT_TRUE(app.stepUntil([&] { return letterSet().CanTryShuffleLetters(); }, 240));
        // Further frames give a late pick time to show up before the input is checked.
        app.step(20);
        EXPECT_EQ(board->CurrentInputLetters(), "") << c.what << ": a swipe picks no letter";
    }
}
