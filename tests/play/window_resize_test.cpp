// A live resize of the window while a level is in play with the pause popup open: in the very
// next frame the scene and the popup are laid out for the new shape (the portrait design whole
// in a centred column, the popup's shade across the whole window, every button on screen),
// and the views that size themselves in code hear of it.
#include "play/GameFlowFixture.h"

#include "assets/ScreenResolutionChangeNotifier.h"
#include "engine/node/Canvas.h"
#include "engine/node/Layout.h"
#include "ui/BasePopupVC.h"

using namespace play_test;

namespace {

class WindowResize : public GameFlowTest {
protected:
    engine::Rect pixelsOf(const engine::Node& n) { return engine::canvasOf(n)->toScreenPixels(n.worldRect()); }

    void expectInside(const engine::Node& n, engine::Rect area, const std::string& what) {
        const engine::Rect r = pixelsOf(n);
        EXPECT_GE(r.x, area.x - 1) << what << " at " << area.width << "x" << area.height;
        EXPECT_GE(r.y, area.y - 1) << what << " at " << area.width << "x" << area.height;
        EXPECT_LE(r.x + r.width, area.x + area.width + 1) << what << " at " << area.width << "x" << area.height;
        EXPECT_LE(r.y + r.height, area.y + area.height + 1) << what << " at " << area.width << "x" << area.height;
    }
};

TEST_F(WindowResize, TheSceneAndAnOpenPopupAreLaidOutAgainInTheNextFrame) {
    app.backend().setScreenSize({540, 960});
    startGame();
    app.tap(kPause);
    wait(1.0f);
    game::BasePopupVC* pause = sc()->popupsController->GetFrontPopupVC();
    ASSERT_NE(pause, nullptr);
    engine::Node* body = pause->node().find("Body");
    engine::Node* shade = pause->node().find("Bg");
    ASSERT_TRUE(body && shade);
    std::vector<engine::Button*> buttons;
    body->getComponentsInChildren(buttons);
    ASSERT_FALSE(buttons.empty());

    int changes = 0;
    engine::ScopedConnection heard = game::ScreenResolutionChangeNotifier::ResolutionDidChange().connect([&] { ++changes; });
    for (engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{2560, 1080}, engine::Vec2{768, 1024},
                                engine::Vec2{540, 960}}) {
        app.backend().setScreenSize(screen);
        const int before = changes;
        app.step();
        EXPECT_EQ(changes, before + 1) << screen.x << "x" << screen.y;
        const engine::Rect window{0, 0, screen.x, screen.y};
        const float column = std::min(screen.x, std::round(screen.y * 0.625f));
        const engine::Rect middle{std::floor((screen.x - column) / 2), 0, column, screen.y};
        for (engine::Button* b : buttons) expectInside(b->node(), window, "pause button " + b->node().path());
        expectInside(*body, middle, "pause popup");
        for (const char* part : {"Canvas/Safe/Game/TopBar/PauseButton", kMonster, "Canvas/Safe/Game/Buttons/HintButton"}) {
            engine::Node* n = app.find(part);
            ASSERT_NE(n, nullptr) << part;
            expectInside(*n, middle, part);
        }
        // The word rows, sized when the level was set up, shrink into the list's new room
        // rather than run over the top bar.
        engine::Node* list = board().wordsListVC->node().parent();
        for (auto& [id, cell] : board().wordsListVC->WordsCells())
            expectInside(cell->node(), pixelsOf(*list), "word " + cell->Word());
        const engine::Rect s = pixelsOf(*shade);
        EXPECT_NEAR(s.x, 0, 1) << screen.x;
        EXPECT_NEAR(s.width, screen.x, 1.5f) << screen.x;
    }
}

} // namespace
