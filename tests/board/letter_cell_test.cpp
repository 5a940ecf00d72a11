// A letter cell under the pointer: taps switch it, a press that slides off does not, blocked
// kinds are ignored, and a drag that starts on it moves the scroll area behind it.
#include "BoardFixture.h"

#include "engine/node/Image.h"
#include "engine/node/ScrollRect.h"

using namespace board_test;

namespace {

// Puts one letter cell inside a scroll area, so the same pointer events can end as a tap on the
// letter or as a scroll. switched counts the calls of the callback given to the cell.
class LetterCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().scenes().add("Cell", [](engine::Node& root) {
            engine::Node& canvas = referenceCanvas(root);
            engine::Node& scroll = canvas.addChild("Scroll");
            auto& r = scroll.rect();
            r.anchorMin = r.anchorMax = {0.5f, 0.5f};
            r.sizeDelta = {800, 400};
            scroll.addComponent<engine::Image>().color = {1, 1, 1, 0};
            engine::Node& content = scroll.addChild("Content");
            content.rect().sizeDelta = {800, 400};
            auto& sr = scroll.addComponent<engine::ScrollRect>();
            sr.content = &content;
            sr.vertical = false;
            // The content is exactly as large as the area, so a clamped scroll would have nowhere
            // to go. Unrestricted movement lets a drag show as an offset, and without inertia the
            // content stops with the pointer.
            sr.movementType = engine::ScrollRect::MovementType::Unrestricted;
            sr.inertia = false;
            game::BoardPrefabs::LetterSetCell(content);
        });
        app.loadScene("Cell");
        app.step();
        cell = app.find("Canvas/Scroll/Content/Letter")->getComponent<game::LetterCellVC>();
        cell->Setup(0, std::make_shared<game::LetterData>("A", true, 0), true, 120, [this](game::LetterCellVC&) { ++switched; });
        app.step();
        // Taken after a frame has run, so that the cell has its place on the screen; the presses
        // and drags below start from this point.
        engine::HeadlessBackend::screenCenterOf(cell->node(), centre);
    }
    testing_support::TestApp app;
    game::LetterCellVC* cell = nullptr;
    engine::Vec2 centre;
    int switched = 0;
};

} // namespace

TEST_F(LetterCellTest, ATapSwitchesAndAPressThatLeavesTheCellDoesNot) {
    app.tap(cell->node());
    EXPECT_EQ(switched, 1);
    EXPECT_FALSE(cell->IsOn());
    // The cell keeps no state of its own: the tap switched the LetterData passed to Setup, so
    // other holders of that letter see the change.
    EXPECT_FALSE(cell->GetLetterData()->IsOn()) << "the state is the shared letter's";

    // The tap above left the cell off, so this setting now makes it ignore taps.
    cell->clickableOnlyWhenOn = true;
    app.tap(cell->node());
    EXPECT_EQ(switched, 1) << "an off cell that only takes taps while on";
    // The setting stays in force, so the cell must be on again or the later taps would be refused
    // for this reason alone.
    cell->SetState(true);

    app.backend().pointerDown(centre);
    app.step();
    EXPECT_GT(cell->node().rectValue().localScale.x, 1.0f) << "pressed cells grow";
    // The pointer leaves the cell while still held down; the release out there must not switch it,
    // and the cell has to shrink back to its normal size.
    app.backend().pointerMove(centre + engine::Vec2{0, 300});
    app.step();
    app.backend().pointerUp(centre + engine::Vec2{0, 300});
    app.step(10);
    EXPECT_EQ(switched, 1);
    EXPECT_FLOAT_EQ(cell->node().rectValue().localScale.x, 1.0f);

    // Each way of blocking is lifted before the next is tried, so every refused tap has one cause.
    // The last tap, with nothing blocked, proves that the cell still works.
    cell->blockHandlersList = {game::LetterCellPointerEvent::Click};
    app.tap(cell->node());
    EXPECT_EQ(switched, 1);
    cell->blockHandlersList.clear();
    cell->SetEnableSwitchState(false);
    app.tap(cell->node());
    EXPECT_EQ(switched, 1);
    cell->SetEnableSwitchState(true);
    cell->SetRaycastTargetEnable(false);
    app.tap(cell->node());
    EXPECT_EQ(switched, 1);
    cell->SetRaycastTargetEnable(true);
    app.tap(cell->node());
    EXPECT_EQ(switched, 2);
}

TEST_F(LetterCellTest, ADragStartingOnALetterMovesTheScrollAreaInstead) {
    auto* scroll = app.find("Canvas/Scroll")->getComponent<engine::ScrollRect>();
    const float before = scroll->contentPosition().x;
    // The drag runs along the one axis the scroll area allows. The press begins on the letter, yet
    // the content follows the finger and the letter stays on.
    app.drag(centre, centre - engine::Vec2{240, 0}, 6);
    app.step();
    EXPECT_LT(scroll->contentPosition().x, before - 150);
    EXPECT_EQ(switched, 0) << "the letter was not picked";
    EXPECT_TRUE(cell->IsOn());
}
