/*
 * Checks two kinds of tab bar in small scenes built from code: one that holds a selection back
 * until the startup manager is ready, and one that acts as soon as its scene is loaded. Shared
 * helpers make the canvas and the bar; each fixture registers a scene builder that keeps a pointer
 * to the bar, then loads that scene. The tests select by index, tap or hide buttons, and read the
 * outcome from the node tree. Safe area insets are set through a static call, outside the app
 * object, so the fixtures that use them set them before loading.
 */
#include "app/StartupManager.h"
#include "app/StartupServices.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/platform/SafeArea.h"
#include "engine/scene/SceneRegistry.h"
#include "support/TestApp.h"
#include "ui/CoreTabBarButton.h"
#include "ui/RectOffsets.h"
#include "ui/TabBarButton.h"
#include "ui/TabBarController.h"
#include "ui/TabBarVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Node;
using engine::Vec2;
using testing_support::TestApp;

namespace {

Node& stretched(Node& parent, const std::string& name) {
    Node& n = parent.addChild(name);
    n.rect().stretchToFill();
    return n;
}

// A bar along the bottom of a 1080 x 1920 canvas, 200 high.
Node& bottomBar(Node& canvas) {
    Node& bar = canvas.addChild("Bar");
    auto& r = bar.rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    // The anchors span the full width but meet in y, so 0 means as wide as the canvas and 200 is
    // the height itself. With the pivot on the bottom edge, added height grows upwards.
    r.sizeDelta = {0, 200};
    return bar;
}

// The name given here is the start of every path the tests pass to find() and tap(), so renaming
// it breaks those lookups.
Node& canvasOf(Node& root) {
    Node& canvas = root.addChild("TabsCanvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>();
    return canvas;
}

struct GameTabBar : ::testing::Test {
    TestApp app;
    game::TabBarVC* bar = nullptr;
    // Indices in the order the bar announced them, which lets a test see that a refused selection
    // was not announced.
    std::vector<int> selected;

    void load(engine::SafeAreaInsets insets = {}) {
        // Set before the scene is loaded, so the bar meets these insets from its first frame. A
        // call without arguments puts the default insets back.
        engine::SafeArea::setInsets(insets);
        app.world().scenes().add("Tabs", [this](Node& root) {
            Node& canvas = canvasOf(root);
            Node& full = stretched(canvas, "Full");
            Node& b = bottomBar(canvas);
            bar = &b.addComponent<game::TabBarVC>();
            bar->fullScreenRectTransform = &full;
            Node& buttons = stretched(b, "Buttons");
            bar->tabButtonsContainer = &buttons;
            for (int i = 0; i < 4; ++i) {
                Node& btn = buttons.addChild("Tab" + std::to_string(i));
                // Each button takes a quarter of the bar by its anchors: Tab1 runs from 0.25 to
                // 0.5. With a zero sizeDelta it follows the bar when insets change the bar's size.
                btn.rect().anchorMin = {i / 4.0f, 0};
                btn.rect().anchorMax = {(i + 1) / 4.0f, 1};
                btn.rect().sizeDelta = {0, 0};
                btn.addComponent<engine::Image>();
                btn.addComponent<engine::Button>();
                auto& tb = btn.addComponent<game::TabBarButton>();
                tb.imgIcon = &btn.addChild("Icon");
                tb.buttonLabel = &btn.addChild("Label");
                tb.shadingImgLeft = &btn.addChild("ShadeLeft");
                tb.shadingImgMid = &btn.addChild("ShadeMid");
                tb.shadingImgRight = &btn.addChild("ShadeRight");
                Node& view = stretched(full, "View" + std::to_string(i));
                // Views start hidden, so one found active later was shown by the bar.
                view.setActive(false);
                bar->tabViews.emplace_back(&view);
            }
            // The returned connection is dropped on purpose; the handler stays connected without
            // it and goes on filling the list.
            static_cast<void>(bar->TabViewDidSelected.connect([this](int i) { selected.push_back(i); }));
        });
        app.loadScene("Tabs");
    }
    Node* view(int i) { return app.find("TabsCanvas/Full/View" + std::to_string(i)); }
    Node* shade(int button, const char* which) {
        return app.find("TabsCanvas/Bar/Buttons/Tab" + std::to_string(button) + "/" + which);
    }
    // There is no instance until startup() adds the component, so the pointer is tested first.
    bool ready() { return game::StartupManager::Instance() && game::StartupManager::Instance()->IsInitialized(); }
    // A startup manager with nothing to bring up: initialised within a frame or two.
    void startup() {
        game::StartupServices::Install(std::make_unique<game::StartupServices>());
        app.world().sceneRoot().addChild("StartupManager").addComponent<game::StartupManager>();
        // A timeout here leaves only this helper, as gtest's fatal assertions return from the
        // current function; the calling test still runs its own checks.
        ASSERT_TRUE(app.stepUntil([&] { return ready(); }, 30));
        // One more frame lets the bar notice that the manager is ready and carry out a waiting
        // selection.
        app.step();
    }
};

} // namespace

TEST_F(GameTabBar, ATabAskedForBeforeStartupIsShownOnceTheManagerIsReady) {
    load();
    bar->SelectTabWithIndex(2);
    // No startup manager exists during these frames, so the request for tab 2 stays pending: no
    // current index, no view shown.
    app.step(5);
    EXPECT_FALSE(bar->IsInitialized());
    EXPECT_FALSE(bar->CurrentTabIndex().has_value());
    EXPECT_FALSE(view(2)->activeSelf());
    startup();
    EXPECT_TRUE(bar->IsInitialized());
    EXPECT_EQ(bar->CurrentTabIndex(), 2);
    EXPECT_TRUE(view(2)->activeSelf());
    EXPECT_FALSE(view(0)->activeSelf());
    EXPECT_EQ(selected, std::vector<int>{2});
    // The neighbours shade the side facing the selected tab, the others their middle.
    EXPECT_TRUE(shade(1, "ShadeLeft")->activeSelf());
    // With tab 2 selected, Tab1 just before it shows ShadeLeft, Tab3 just after it shows
    // ShadeRight, Tab0 two places away shows ShadeMid, and the selected tab shows none.
    EXPECT_FALSE(shade(1, "ShadeMid")->activeSelf());
    EXPECT_TRUE(shade(3, "ShadeRight")->activeSelf());
    EXPECT_TRUE(shade(0, "ShadeMid")->activeSelf());
    for (const char* s : {"ShadeLeft", "ShadeMid", "ShadeRight"}) EXPECT_FALSE(shade(2, s)->activeSelf());
}

TEST_F(GameTabBar, TappingATabSwitchesAndAMissingViewIsReported) {
    load();
    startup();
    app.tap("TabsCanvas/Bar/Buttons/Tab0");
    EXPECT_EQ(bar->CurrentTabIndex(), 0);
    EXPECT_TRUE(view(0)->activeSelf());
    app.tap("TabsCanvas/Bar/Buttons/Tab3");
    EXPECT_EQ(bar->CurrentTabIndex(), 3);
    EXPECT_FALSE(view(0)->activeSelf());
    EXPECT_TRUE(shade(2, "ShadeLeft")->activeSelf());

    engine::Log::Capture log;
    // The views run from 0 to 3, so 7 is refused with a log line. The current tab stays 3 and the
    // list of announced indices does not grow.
    bar->SelectTabWithIndex(7);
    EXPECT_TRUE(log.contains("Can't find tab view for index: 7"));
    EXPECT_EQ(bar->CurrentTabIndex(), 3);
    EXPECT_EQ(selected, (std::vector<int>{0, 3}));
}

TEST_F(GameTabBar, TheBarKeepsOutOfTheUnsafeEdges) {
    // The checks below show which value is which: 30 left, 20 right, 60 bottom. The startup
    // manager is not needed, as the bar applies insets before it is initialised.
    load({30, 0, 20, 60});
    app.step(2);
    EXPECT_FLOAT_EQ(bar->saLeft, 30);
    EXPECT_FLOAT_EQ(bar->saRight, 20);
    EXPECT_FLOAT_EQ(bar->saBottom, 60);
    const engine::RectTransform& r = bar->node().rectValue();
    EXPECT_FLOAT_EQ(game::OffsetMin(r).x, 30);
    // The right offset is measured from the right anchor, so moving inwards by 20 gives a negative
    // value.
    EXPECT_FLOAT_EQ(game::OffsetMax(r).x, -20);
    // The authored 200 plus the 60 below it.
    EXPECT_FLOAT_EQ(r.sizeDelta.y, 260);
    // Half the bottom inset: in a bar 260 high, a centred item raised by 30 lies at 160, the
    // middle of the 200 units above the inset.
    EXPECT_FLOAT_EQ(app.find("TabsCanvas/Bar/Buttons/Tab1/Icon")->anchoredPosition().y, 30);
    EXPECT_FLOAT_EQ(app.find("TabsCanvas/Bar/Buttons/Tab1/Label")->anchoredPosition().y, 30);
}

namespace {

struct CoreTabBar : ::testing::Test {
    TestApp app;
    game::corelib::TabBarController* bar = nullptr;
    Node* main = nullptr;
    // Read while the scene is being built, so a derived fixture has to set it before calling this
    // SetUp.
    bool respectBottom = false;

    void SetUp() override {
        app.world().scenes().add("CoreTabs", [this](Node& root) {
            Node& canvas = canvasOf(root);
            Node& full = stretched(canvas, "Full");
            main = &stretched(canvas, "Main");
            game::SetOffsetMin(*main, {0, 200});  // above the bar
            Node& b = bottomBar(canvas);
            bar = &b.addComponent<game::corelib::TabBarController>();
            bar->fullScreenRectTransform = &full;
            bar->mainViewContainer = main;
            bar->hideBarWhenOneTab = true;
            bar->singleViewRespectsBottomSafeArea = respectBottom;
            Node& buttons = stretched(b, "Buttons");
            bar->tabButtonsContainer = &buttons;
            for (int i = 0; i < 3; ++i) {
                Node& btn = buttons.addChild("Tab" + std::to_string(i));
                btn.addComponent<engine::Button>();
                auto& tb = btn.addComponent<game::corelib::TabBarButton>();
                tb.backgroundImage = &btn.addComponent<engine::Image>();
                tb.iconImage = &btn.addChild("Icon").addComponent<engine::Image>();
                tb.buttonLabel = &btn.addChild("Label").addComponent<engine::Label>();
                // Unlike in the other fixture, the views start active, so a hidden one shows that
                // the bar turned it off.
                Node& view = stretched(*main, "View" + std::to_string(i));
                bar->tabViews.emplace_back(&view);
            }
        });
        app.loadScene("CoreTabs");
        app.step(2);
    }
    game::corelib::TabBarButton* button(int i) { return bar->GetTabButton(i); }
};

} // namespace

TEST_F(CoreTabBar, SelectingShowsItsViewAndHighlightsItsButtonAtOnce) {
    bar->SelectTabWithIndex(1);
    EXPECT_EQ(bar->CurrentTabIndex(), 1);
    EXPECT_TRUE(app.find("TabsCanvas/Main/View1")->activeSelf());
    EXPECT_FALSE(app.find("TabsCanvas/Main/View0")->activeSelf());
    EXPECT_TRUE(button(1)->IsSelected());
    EXPECT_FALSE(button(0)->IsSelected());
    // Read without stepping a frame, so the colours must change inside the select call. The
    // selected button loses its background and has a full icon; the others keep the background and
    // have a half-transparent label.
    EXPECT_FLOAT_EQ(button(1)->backgroundImage->color.a, 0.0f);
    EXPECT_FLOAT_EQ(button(1)->iconImage->color.a, 1.0f);
    EXPECT_FLOAT_EQ(button(2)->backgroundImage->color.a, 1.0f);
    EXPECT_FLOAT_EQ(button(2)->buttonLabel->color.a, 0.5f);
    bar->SetButtonTitleForIndex(2, "Info");
    bar->SetButtonTitleForIndex(9, "nobody");  // ignored
    EXPECT_EQ(button(2)->buttonLabel->text(), "Info");
}

TEST_F(CoreTabBar, WithOneTabLeftTheBarHidesAndTheMainViewTakesItsHeight) {
    // False takes the button away. Two of three remain, which is still enough to keep the bar.
    bar->ShowButtonForIndex(0, false);
    EXPECT_EQ(bar->ActiveButtonsCount(), 2);
    EXPECT_TRUE(bar->BarIsShown());
    EXPECT_FLOAT_EQ(game::OffsetMin(main->rectValue()).y, 200);

    bar->ShowButtonForIndex(1, false);
    EXPECT_EQ(bar->ActiveButtonsCount(), 1);
    EXPECT_FALSE(bar->BarIsShown());
    EXPECT_FALSE(bar->node().activeSelf());
    EXPECT_FLOAT_EQ(game::OffsetMin(main->rectValue()).y, 0) << "the main view grew by the bar's height";

    // The argument is what counts: false brings all the buttons back, and the bar and the main
    // view's bottom offset of 200 return with them.
    bar->HideAllButtons(false);
    EXPECT_TRUE(bar->BarIsShown());
    EXPECT_FLOAT_EQ(game::OffsetMin(main->rectValue()).y, 200);
    bar->ShowButtonForIndex(5, false);  // ignored
    EXPECT_EQ(bar->ActiveButtonsCount(), 3);
}

namespace {

// The same bar on a phone with a home indicator below it: the bar and the main view's bottom
// both make room for the inset, and hiding the bar either hands the view the whole bottom of
// the screen or keeps the view clear of the inset.
struct CoreTabBarOverBottomInset : CoreTabBar, ::testing::WithParamInterface<bool> {
    void SetUp() override {
        engine::SafeArea::setInsets({0, 0, 0, 90});
        // Both the inset and the flag must be in place before the base SetUp, which builds and
        // loads the scene.
        respectBottom = GetParam();
        CoreTabBar::SetUp();
    }
    void TearDown() override { engine::SafeArea::setInsets({}); }
};

} // namespace

TEST_P(CoreTabBarOverBottomInset, HidingTheBarKeepsTheSingleViewClearOfTheInsetOnlyWhenAsked) {
    // Taken from the bar instead of repeating 90, so the expectations are in the bar's own units.
    // The check that it is above zero matters, since with no inset both cases would give the same
    // result.
    const float inset = bar->saBottom;
    ASSERT_GT(inset, 0.0f);
    EXPECT_FLOAT_EQ(game::OffsetMin(main->rectValue()).y, 200 + inset);
    bar->ShowButtonForIndex(0, false);
    bar->ShowButtonForIndex(1, false);
    ASSERT_FALSE(bar->BarIsShown());
    // With an inset of 90 the view's bottom goes from 290 to 90 when the safe area is respected,
    // and to 0 when it is not.
    const float bottom = game::OffsetMin(main->rectValue()).y;
    if (GetParam())
        EXPECT_FLOAT_EQ(bottom, inset) << "the view stops at the edge of the safe area";
    else
        EXPECT_FLOAT_EQ(bottom, 0) << "the view reaches the bottom of the screen";
    bar->HideAllButtons(false);
    EXPECT_FLOAT_EQ(game::OffsetMin(main->rectValue()).y, 200 + inset) << "showing the bar undoes it exactly";
}

// Runs the test twice, with the flag false and then true.
INSTANTIATE_TEST_SUITE_P(RespectsBottom, CoreTabBarOverBottomInset, ::testing::Bool());
