// The level-complete popup and the word review over it, ribbon and close button included, stay
// on screen between the top safe edge and the banner's band in every window shape, resized live
// while they are open; a portrait phone sees them at their own size. The review's close button
// stands clear of its ribbon.
#include "play/GameFlowFixture.h"

#include "engine/node/Canvas.h"
#include "engine/node/Layout.h"
#include "engine/platform/SafeArea.h"
#include "play/BannerSpaceVC.h"
#include "support/Screenshot.h"
#include "ui/LevelCompletePopupVC.h"
#include "ui/WordReviewPopupVC.h"

using namespace play_test;

namespace {

class PopupFit : public GameFlowTest {
protected:
    ~PopupFit() override { engine::SafeArea::setInsets({}); }

    static engine::Rect pixelsOf(const engine::Node& n) { return engine::canvasOf(n)->toScreenPixels(n.worldRect()); }
    static bool overlap(engine::Rect a, engine::Rect b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }

    // The panel, its ribbon and close button and every button of `popup`, in pixels (y down),
    // inside the window below the top inset and above the banner's band.
    void expectOnScreen(const engine::Node& popup, engine::Vec2 screen, float topInset, const std::string& what) {
        const engine::Rect band = pixelsOf(sc()->bannerSpace->node());
        std::vector<const engine::Node*> parts{popup.findDeep("Body"), popup.findDeep("Ribbon")};
        if (const engine::Node* close = popup.findDeep("Close")) parts.push_back(close);
        std::vector<engine::Button*> buttons;
        popup.findDeep("Body")->getComponentsInChildren(buttons);
        for (engine::Button* b : buttons) parts.push_back(&b->node());
        const std::string at = " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        for (const engine::Node* n : parts) {
            ASSERT_NE(n, nullptr) << what;
            const engine::Rect r = pixelsOf(*n);
            EXPECT_GE(r.y, topInset - 0.5f) << what << " " << n->path() << at;
            EXPECT_LE(r.yMax(), band.yMax() + 0.5f) << what << " " << n->path() << " reaches the banner" << at;
            EXPECT_GE(r.x, -0.5f) << what << " " << n->path() << at;
            EXPECT_LE(r.xMax(), screen.x + 0.5f) << what << " " << n->path() << at;
        }
    }
};

TEST_F(PopupFit, TheLevelCompletePopupAndTheReviewFitEveryWindowShape) {
    struct Shape {
        engine::Vec2 size;
        float topInset;  // pixels
        // A phone in portrait: the level-complete popup keeps its size; the taller review
        // only where the banner's band leaves it the room (not in the small phone's).
        bool ownSize, reviewOwnSize;
    };
    const Shape shapes[] = {
        {{1280, 720}, 0, false, false},  {{1920, 1080}, 0, false, false}, {{2560, 1080}, 0, false, false},
        {{768, 1024}, 0, false, false},  {{1280, 720}, 40, false, false}, {{540, 960}, 0, true, false},
        {{1080, 1920}, 0, true, true},   {{1080, 1920}, 132, true, false},
    };
    app.backend().setScreenSize({1280, 720});
    auto shot = std::make_unique<testing_support::Screenshot>(app, 1280, 720);
    startGame();
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::LevelCompletePopupVC>());
    auto* complete = popup<game::LevelCompletePopupVC>();
    app.stepUntil([complete] { return !complete->IsAnimating(); }, 300);
    wait(1.0f);
    shot->saveIfAsked("game_level_complete_1280x720");
    shot.reset();
    auto check = [&](const engine::Node& p, const std::string& what, bool review) {
        for (const Shape& s : shapes) {
            app.backend().setScreenSize(s.size);
            engine::SafeArea::setInsets({0, s.topInset, 0, 0});
            for (int i = 0; i < 3; ++i) app.step();
            expectOnScreen(p, s.size, s.topInset, what);
            if (review ? s.reviewOwnSize : s.ownSize) {
                EXPECT_EQ(p.findDeep("Body")->rectValue().localScale.x, 1.0f) << what << " at " << s.size.x;
            }
        }
        app.backend().setScreenSize({1280, 720});
        engine::SafeArea::setInsets({});
        for (int i = 0; i < 3; ++i) app.step();
    };
    check(complete->node(), "level complete", false);

    // Opened in the short window, the review grows only to the size that fits it.
    app.tap(complete->reviewWordsBtn->node());
    ASSERT_TRUE(waitForPopup<game::WordReviewPopupVC>());
    auto* review = popup<game::WordReviewPopupVC>();
    app.stepUntil([review] { return !review->IsAnimating(); }, 300);
    expectOnScreen(review->node(), {1280, 720}, 0, "review as it opens");
    EXPECT_FALSE(overlap(pixelsOf(*review->node().findDeep("Close")), pixelsOf(*review->node().findDeep("Ribbon"))))
        << "the close button stands clear of the ribbon";
    check(review->node(), "review", true);
    shot = std::make_unique<testing_support::Screenshot>(app, 1280, 720);
    wait(0.5f);
    shot->saveIfAsked("game_word_review_1280x720");
}

} // namespace
