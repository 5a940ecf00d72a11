// Rectangles, canvas scaling, layout groups, fitters and the safe area, checked against
// rectangles worked out by hand.
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/AspectRatioFitter.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Label.h"
#include "engine/node/Layout.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/platform/SafeArea.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;
using testing_support::TestApp;

namespace {

// With match 0 the canvas is 1080 units wide on any screen. Tests that set no screen size count on
// a canvas of 1080 x 1920, with its centre at (540, 960).
engine::Node& makeCanvas(TestApp& app, float match = 0.0f) {
    engine::Node& c = app.world().sceneRoot().addChild("Canvas");
    c.addComponent<engine::Canvas>();
    c.addComponent<engine::CanvasScaler>().matchWidthOrHeight = match;
    return c;
}

// Leaves the anchors and pivot alone, which puts the box in its parent's centre until a test
// places it elsewhere.
engine::Node& box(engine::Node& parent, const char* name, Vec2 size) {
    engine::Node& n = parent.addChild(name);
    n.setSize(size);
    return n;
}

void expectRect(const Rect& r, const Rect& want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 1e-3) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

} // namespace

// The two ratios to the 1080 x 1920 reference are mixed as logarithms. For 2160 x 960 they are 2
// and 0.5, with base 2 logarithms 1 and -1; halfway between is 0, so the scale is 1. A plain
// average of the ratios would give 1.25. The scaler is asked directly here, without a canvas or a
// frame.
TEST(UiCanvas, ScalerMatchesWidthOrHeightOnALogScale) {
    engine::CanvasScaler s;
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1080, 2400}, 0.0f, 1.0f},      // tall phone, width kept
        {{1080, 2400}, 1.0f, 1.25f},     // tall phone, height kept
        {{2160, 960}, 0.5f, 1.0f},       // twice as wide, half as tall: log mix gives 1
        {{1536, 2048}, 1.0f, 2048.0f / 1920.0f},
        {{0, 1920}, 0.5f, 1.0f},         // nonsense screen: no scaling rather than a division by zero
    };
    for (auto& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.scaleFactorFor(c.screen), c.scale, 1e-4) << c.screen.x << "x" << c.screen.y << " @" << c.match;
    }
}

TEST(UiCanvas, AnchorsAndPivotsInCanvasSpaceAndScreenPixels) {
    TestApp app;
    app.backend().setScreenSize({540, 960});  // half the reference: scale 0.5
    engine::Node& canvas = makeCanvas(app);
    // Top-right corner badge: anchored at (1, 1), pivot (1, 1), 20 units in from both edges.
    engine::Node& badge = box(canvas, "Badge", {200, 100});
    badge.rect().anchorMin = badge.rect().anchorMax = {1, 1};
    badge.rect().pivot = {1, 1};
    // The badge's top right corner comes to (1060, 1900). Less its size of 200 x 100, that puts
    // its lower left corner at (860, 1800).
    badge.setAnchoredPosition({-20, -20});
    // Bottom strip stretched across, 300 high, with 40 margins at the sides.
    engine::Node& strip = canvas.addChild("Strip");
    strip.rect().anchorMin = {0, 0};
    strip.rect().anchorMax = {1, 0};
    strip.rect().pivot = {0.5f, 0};
    // On an axis where the anchors are apart, sizeDelta is added to the distance between them:
    // 1080 - 80 gives 1000. Vertically the anchors coincide, so 300 is the height itself.
    strip.rect().sizeDelta = {-80, 300};
    // A child in the strip's centre, scaled by 2 through the strip.
    strip.rect().localScale = {2, 2, 1};
    engine::Node& dot = box(strip, "Dot", {10, 10});
    dot.rect().anchorMin = dot.rect().anchorMax = {0.5f, 0.5f};
    dot.setAnchoredPosition({5, 0});
    app.step();

    auto* c = canvas.getComponent<engine::Canvas>();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
    expectRect(canvas.worldRect(), {0, 0, 1080, 1920}, "canvas");
    expectRect(badge.worldRect(), {860, 1800, 200, 100}, "badge");
    // Pixels count down from the top of the window: the badge's top edge at 1900 is 20 units below
    // 1920, which at scale 0.5 is 10 pixels.
    expectRect(c->toScreenPixels(badge.worldRect()), {430, 10, 100, 50}, "badge in pixels");
    expectRect(strip.worldRect(), {540 - 1000, 0, 2000, 600}, "strip scaled about its pivot");
    // Dot: centre of the strip (540, 150 in strip space) + 5 to the right, times the strip's 2.
    EXPECT_NEAR(dot.worldPosition().x, 540 + 10, 1e-3);
    EXPECT_NEAR(dot.worldPosition().y, 300, 1e-3);
    expectRect(dot.worldRect(), {540, 290, 20, 20}, "dot");
    EXPECT_EQ(engine::canvasOf(dot), c);
    // Window pixels map back to canvas units with y flipped.
    Vec2 p = c->screenToCanvas({270, 0});
    EXPECT_NEAR(p.x, 540, 1e-3);
    EXPECT_NEAR(p.y, 1920, 1e-3);
}

TEST(UiCanvas, RotationAndScaleInPointTests) {
    TestApp app;
    engine::Node& canvas = makeCanvas(app);
    engine::Node& bar = box(canvas, "Bar", {400, 40});  // centred at (540, 960)
    // Turned by 90 degrees about its centre, the bar covers x 520..560 and y 760..1160. The point
    // 190 above the centre is therefore inside, and the one 190 to the side is outside.
    bar.rect().localRotation = 90;
    app.step();
    EXPECT_TRUE(bar.containsWorldPoint({540, 960 + 190})) << "rotated: long side now vertical";
    EXPECT_FALSE(bar.containsWorldPoint({540 + 190, 960}));
    // A scale of zero leaves the bar without an area and can't be undone to map a point back, so
    // even its centre must count as outside.
    bar.rect().localScale = {0, 1, 1};
    EXPECT_FALSE(bar.containsWorldPoint({540, 960}));
    // setWorldPosition undoes the parents' scale and rotation.
    bar.rect().localScale = {2, 1, 1};
    engine::Node& child = box(bar, "Child", {10, 10});
    // The target is 40 units above the bar's centre. The bar is turned by 90 degrees and doubled
    // along its length, so the child ends up 20 units along the bar's own x axis.
    child.setWorldPosition({540, 1000});
    EXPECT_NEAR(child.worldPosition().x, 540, 1e-3);
    EXPECT_NEAR(child.worldPosition().y, 1000, 1e-3);
}

TEST(UiLayout, VerticalGroupWithPaddingSpacingAlignmentAndIgnoredChild) {
    TestApp app;
    engine::Node& canvas = makeCanvas(app);
    engine::Node& list = box(canvas, "List", {600, 1000});  // centred: x 240..840, y 460..1460
    auto& group = list.addComponent<engine::VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected rectangles show: 10 moves the inner
    // edge from x 240 to 250, and 30 is taken off the top at 1460.
    group.padding = {10, 20, 30, 40};
    group.spacing = 15;
    // The group sets the children's sizes from their preferred ones, and with expansion off it
    // leaves spare room unused. That is why A stays 200 x 100 in a 600 x 1000 list.
    group.childControlWidth = group.childControlHeight = true;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.childAlignment = engine::Alignment::UpperCenter;
    auto item = [&](const char* name, float w, float h) -> engine::Node& {
        engine::Node& n = list.addChild(name);
        auto& le = n.addComponent<engine::LayoutElement>();
        le.preferredWidth = w;
        le.preferredHeight = h;
        return n;
    };
    engine::Node& a = item("A", 200, 100);
    engine::Node& floating = item("Floating", 50, 50);
    floating.getComponent<engine::LayoutElement>()->ignoreLayout = true;
    floating.setAnchoredPosition({7, 7});
    engine::Node& b = item("B", 300, 50);
    engine::Node& hidden = item("Hidden", 300, 500);
    hidden.setActive(false);
    app.step();

    // Inner width 600 - 30 = 570 from x 250; children centred in it.
    expectRect(a.worldRect(), {250 + (570 - 200) / 2.0f, 1460 - 30 - 100, 200, 100}, "A");
    // B's top is 15 below A's bottom edge at 1330. Floating stands between them in the child list
    // but adds neither height nor a second spacing.
    expectRect(b.worldRect(), {250 + (570 - 300) / 2.0f, 1460 - 30 - 100 - 15 - 50, 300, 50}, "B");
    EXPECT_EQ(floating.anchoredPosition(), (Vec2{7, 7})) << "ignored child keeps its own placement";
    EXPECT_FLOAT_EQ(group.totalPreferredSize(1), 30 + 100 + 15 + 50 + 40) << "inactive and ignored children do not count";
    // Across the stacking direction the sizes are not added: the widest child, 300, counts, plus
    // 10 and 20 of padding.
    EXPECT_FLOAT_EQ(group.totalPreferredSize(0), 300 + 30);
}

TEST(UiLayout, HorizontalGroupSharesSurplusByFlexibleSizeAndShrinksTowardsMinimum) {
    TestApp app;
    engine::Node& canvas = makeCanvas(app);
    engine::Node& row = box(canvas, "Row", {1000, 100});
    auto& group = row.addComponent<engine::HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = true;
    auto cell = [&](const char* name, float min, float pref, float flex) -> engine::Node& {
        engine::Node& n = row.addChild(name);
        auto& le = n.addComponent<engine::LayoutElement>();
        le.minWidth = min;
        le.preferredWidth = pref;
        le.flexibleWidth = flex;
        return n;
    };
    engine::Node& a = cell("A", 50, 100, 1);
    engine::Node& b = cell("B", 50, 200, 3);
    engine::Node& c = cell("C", 100, 100, 0);
    app.step();
    // Preferred 400 + 20 spacing; surplus 580 shared 1:3.
    EXPECT_NEAR(a.ownRect().width, 100 + 145, 1e-3);
    // Three quarters of the surplus is 435. Together the cells take 245 + 635 + 100, and with two
    // gaps of 10 the row's 1000 is used up exactly.
    EXPECT_NEAR(b.ownRect().width, 200 + 435, 1e-3);
    EXPECT_NEAR(c.ownRect().width, 100, 1e-3);
    EXPECT_NEAR(c.ownRect().height, 100, 1e-3) << "force-expanded across the row";
    EXPECT_NEAR(b.worldRect().x, a.worldRect().xMax() + 10, 1e-3);

    // Too narrow for preferred sizes: each shrinks the same share towards its minimum.
    row.setSize({320, 100});  // min 200 + 20, preferred 400 + 20: halfway
    app.step();
    // Without the gaps 300 units are left, halfway between the minimum total of 200 and the
    // preferred 400. A goes halfway from 50 to 100, B halfway from 50 to 200, and C can't shrink
    // because both its sizes are 100.
    EXPECT_NEAR(a.ownRect().width, 75, 1e-3);
    EXPECT_NEAR(b.ownRect().width, 125, 1e-3);
    EXPECT_NEAR(c.ownRect().width, 100, 1e-3);
}

TEST(UiLayout, ContentSizeFitterFollowsTextAndChildrenInTheSameFrame) {
    TestApp app;
    engine::LayoutMeasures m;
    // Stands in for real text measuring, so the numbers don't depend on a font: 10 units a
    // character, 40 high, with the width limit ignored. "hello" measures 50 x 40.
    m.textSize = [](const engine::Label& l, float) { return Vec2{static_cast<float>(l.text().size()) * 10.0f, 40}; };
    engine::setLayoutMeasures(m);
    engine::Node& canvas = makeCanvas(app);
    engine::Node& bubble = box(canvas, "Bubble", {10, 10});
    auto& group = bubble.addComponent<engine::VerticalLayoutGroup>();
    group.padding = {20, 20, 10, 10};
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    auto& fit = bubble.addComponent<engine::ContentSizeFitter>();
    // The fitter takes the bubble's size from the group's preferred size, which comes from the
    // label, so the 10 x 10 given above is replaced on both axes.
    fit.horizontalFit = fit.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    engine::Node& text = bubble.addChild("Text");
    auto& label = text.addComponent<engine::Label>();
    label.setText("hello");
    app.step(2);
    EXPECT_NEAR(bubble.ownRect().width, 50 + 40, 1e-3);
    EXPECT_NEAR(bubble.ownRect().height, 40 + 20, 1e-3);

    label.setText("hello there");  // nobody marks anything dirty by hand
    app.step();
    EXPECT_NEAR(bubble.ownRect().width, 110 + 40, 1e-3);
    bubble.addChild("Second").addComponent<engine::Label>().setText("x");
    app.step();
    // The second label adds its 40 of height below the first one, with no spacing set.
    EXPECT_NEAR(bubble.ownRect().height, 40 + 40 + 20, 1e-3);
    // The measures are set for the whole process, so they are reset here to keep the fake text
    // sizes out of later tests. The checks above are EXPECTs, which don't end the test, so a
    // failed one still gets here.
    engine::setLayoutMeasures({});
}

TEST(UiLayout, AspectRatioFitterFitsAndEnvelopesItsParent) {
    TestApp app;
    engine::Node& canvas = makeCanvas(app);
    engine::Node& frame = box(canvas, "Frame", {800, 400});
    engine::Node& pic = frame.addChild("Pic");
    auto& fitter = pic.addComponent<engine::AspectRatioFitter>();
    fitter.aspectRatio = 1.0f;
    // The largest square inside 800 x 400 has sides of 400. EnvelopeParent below takes the
    // smallest square that covers the frame, with sides of 800, which sticks out 200 above and
    // below.
    fitter.aspectMode = engine::AspectRatioFitter::AspectMode::FitInParent;
    app.step();
    expectRect(pic.worldRect(), {540 - 200, 960 - 200, 400, 400}, "fit");
    fitter.aspectMode = engine::AspectRatioFitter::AspectMode::EnvelopeParent;
    // The mode is a plain field, so the test marks the node itself to have the next step lay it
    // out again.
    pic.markLayoutDirty();
    app.step();
    expectRect(pic.worldRect(), {540 - 400, 960 - 400, 800, 800}, "envelope");
    fitter.aspectMode = engine::AspectRatioFitter::AspectMode::WidthControlsHeight;
    fitter.aspectRatio = 4.0f;
    pic.markLayoutDirty();
    app.step();
    // The picture is 800 wide here, and 800 / 4 gives the height.
    EXPECT_NEAR(pic.ownRect().height, 200, 1e-3);
}

TEST(UiLayout, OnlyDirtySubtreesAreLaidOutAgain) {
    TestApp app;
    engine::Node& canvas = makeCanvas(app);
    engine::Node& row = box(canvas, "Row", {300, 100});
    row.addComponent<engine::HorizontalLayoutGroup>();
    engine::Node& a = row.addChild("A");
    app.step();
    // Someone else moves a group-driven child by hand; nothing is dirty above it... until it is.
    a.drivenRect().anchoredPosition = {999, 999};
    app.step();
    EXPECT_EQ(a.anchoredPosition(), (Vec2{999, 999})) << "a clean tree is not laid out again";
    // The mark is set on the child, but the position belongs to its parent's group, so it has to
    // reach the group for A to be placed again.
    a.markLayoutDirty();
    app.step();
    EXPECT_NE(a.anchoredPosition(), (Vec2{999, 999})) << "a dirty child lays out its group";
}

TEST(UiLayout, CloneCopiesGroupsFittersAndCanvasGroupsAndLaysOutTheSame) {
    TestApp app;
    engine::Node& canvas = makeCanvas(app);
    engine::Node& chip = box(canvas, "Chip", {10, 10});
    auto& g = chip.addComponent<engine::HorizontalLayoutGroup>();
    g.padding = {12, 12, 6, 6};
    g.spacing = 9;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    auto& fit = chip.addComponent<engine::ContentSizeFitter>();
    fit.horizontalFit = fit.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    chip.addComponent<engine::CanvasGroup>().alpha = 0.5f;
    for (float w : {40.0f, 70.0f}) {
        engine::Node& part = chip.addChild("Part");
        auto& le = part.addComponent<engine::LayoutElement>();
        le.preferredWidth = w;
        le.preferredHeight = 30;
    }
    // The clone is made before any frame has run, so the copy can't have taken over finished
    // sizes; its own group and fitter have to work them out.
    engine::Node& copy = canvas.addChild(chip.clone());
    copy.setAnchoredPosition({0, -300});
    app.step(2);

    EXPECT_NEAR(chip.ownRect().width, 12 + 40 + 9 + 70 + 12, 1e-3);
    EXPECT_EQ(copy.ownRect(), chip.ownRect());
    ASSERT_EQ(copy.childCount(), 2u);
    // Compares offsets from each chip's own left edge, which hold wherever the copy is placed.
    EXPECT_NEAR(copy.child(1)->worldRect().x - copy.worldRect().x, chip.child(1)->worldRect().x - chip.worldRect().x, 1e-3);
    EXPECT_FLOAT_EQ(copy.getComponent<engine::CanvasGroup>()->alpha, 0.5f);
    // The copy's group is alive on its own: it follows its own children.
    copy.child(0)->getComponent<engine::LayoutElement>()->preferredWidth = 100;
    app.step();
    EXPECT_NEAR(copy.ownRect().width, 12 + 100 + 9 + 70 + 12, 1e-3);
    // The copy grows to 203 while the original stays at 143, so the two share no layout elements.
    EXPECT_NEAR(chip.ownRect().width, 12 + 40 + 9 + 70 + 12, 1e-3);
}

TEST(UiLayout, SafeAreaFromDesktopSettingText) {
    TestApp app;
    engine::Log::Capture log;
    // A space after a comma is accepted.
    EXPECT_TRUE(engine::SafeArea::setFromText("0, 132,0,63"));
    EXPECT_EQ(engine::SafeArea::insets(), (engine::SafeAreaInsets{0, 132, 0, 63}));
    // A bad text is refused as a whole and the earlier insets stay. Among the cases are too few
    // and too many values, words, a negative number, a gap between commas and a value that is not
    // a number.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "-5,0,0,0", "1,,2,3", "nan,0,0,0"}) {
        EXPECT_FALSE(engine::SafeArea::setFromText(bad)) << bad;
        EXPECT_EQ(engine::SafeArea::insets(), (engine::SafeAreaInsets{0, 132, 0, 63})) << bad;
    }
    // Seven bad texts with one error each, so the good text above logged none.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 7);
}
