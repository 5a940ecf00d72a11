// Hit testing, pointer capture, click versus drag, multi-touch and buttons, driven through the
// headless backend's scripted input.
#include "engine/World.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/EventHandlers.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/node/PointerEventData.h"
#include "engine/node/RectMask2D.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;
using testing_support::TestApp;

namespace {

using Log = std::vector<std::string>;

// Press, release, click, enter and exit: what a button handles.
class PressRecorder : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler {
public:
    // The name prefixes each entry, so several recorders can share one log and their relative
    // order can be checked.
    PressRecorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnPointerDown(engine::PointerEventData&) override { add("Down"); }
    void OnPointerUp(engine::PointerEventData&) override { add("Up"); }
    void OnPointerClick(engine::PointerEventData& e) override {
        add("Click");
        // The log holds no counts, so the last one is kept here for the double-click test.
        lastClickCount = e.clickCount;
    }
    void OnPointerEnter(engine::PointerEventData&) override { add("Enter"); }
    void OnPointerExit(engine::PointerEventData&) override { add("Exit"); }
    // Optional hook that runs inside the press handler; it may destroy the node that owns this
    // recorder.
    std::function<void()> onDown;
    int lastClickCount = 0;

private:
    void add(const char* kind) {
        // The entry is written before the hook runs, so the press is logged even if the hook
        // destroys the node. Nothing in here touches the recorder after the hook.
        log_.push_back(name_ + ":" + kind);
        if (std::string(kind) == "Down" && onDown) onDown();
    }
    // Borrowed from the fixture. There the log is declared after the app and so destroyed before
    // it, which means a recorder must not write while the world is being torn down.
    Log& log_;
    std::string name_;
};

// Drags only: what a scroll view handles.
class DragRecorder : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    // Has no press or click handlers, so a press on a child stays with the child while a drag can
    // pass up to this node.
    DragRecorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnBeginDrag(engine::PointerEventData&) override { log_.push_back(name_ + ":BeginDrag"); }
    void OnDrag(engine::PointerEventData&) override { log_.push_back(name_ + ":Drag"); }
    void OnEndDrag(engine::PointerEventData&) override { log_.push_back(name_ + ":EndDrag"); }

private:
    Log& log_;
    std::string name_;
};

// The test framework builds a new fixture for each test, so app, canvas and log start fresh every
// time.
struct UiEvents : ::testing::Test {
    TestApp app;
    engine::Node* canvas = nullptr;
    Log log;

    void SetUp() override {
        canvas = &app.world().sceneRoot().addChild("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::CanvasScaler>();
        app.step();  // sized 1080 x 1920: canvas units are pixels
    }
    // A 200 x 200 image centred at `centre` (canvas units).
    engine::Node& panel(engine::Node& parent, const char* name, Vec2 centre, Vec2 size = {200, 200}) {
        engine::Node& n = parent.addChild(name);
        n.setSize(size);
        // The canvas must have been sized by an earlier step, otherwise the node does not land at
        // the asked point. SetUp takes that step for the main canvas.
        n.setWorldPosition(centre);
        // Hits go through this image: its enabled and raycastTarget flags decide whether the panel
        // can be hit.
        n.addComponent<engine::Image>();
        return n;
    }
    // Canvas units to window pixels: y flips.
    static Vec2 px(Vec2 c) { return {c.x, 1920 - c.y}; }
    // Takes canvas units and returns the node hit, or null for a miss. It runs a frame on each
    // call, so a test can change a flag and ask again straight away.
    engine::Node* hitAt(Vec2 c) {
        app.step();  // lay out what the test just changed
        return app.backend().eventSystem().raycast(app.world(), px(c));
    }
    // Press and release go into separate frames, so handlers see a press that is held before it is
    // lifted. A tap therefore takes two frames, which the double-click test relies on.
    void tapAt(Vec2 c, int id = 0) {
        app.backend().pointerDown(px(c), id);
        app.step();
        app.backend().pointerUp(px(c), id);
        app.step();
    }
};

} // namespace

TEST_F(UiEvents, HitTestTakesTheTopmostNodeAndSkipsWhatCannotBeHit) {
    // Both panels cover 400 to 600 on each axis, so only their order among the siblings decides
    // between them.
    engine::Node& back = panel(*canvas, "Back", {500, 500});
    engine::Node& front = panel(*canvas, "Front", {500, 500});
    engine::Node& label = panel(front, "Label", {500, 500}, {50, 50});
    // The label lies on top at the tested point; with its flag off the hit has to fall through to
    // its parent.
    label.getComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(hitAt({500, 500}), &front) << "later sibling is drawn above; a non-raycast child does not count";
    // 650 lies right of both panels, and the canvas itself does not count as a hit.
    EXPECT_EQ(hitAt({650, 500}), nullptr);

    auto& group = front.addComponent<engine::CanvasGroup>();
    group.alpha = 0;
    EXPECT_EQ(hitAt({500, 500}), &back) << "fully transparent group";
    group.alpha = 0.01f;
    EXPECT_EQ(hitAt({500, 500}), &front) << "faint is still there";
    group.blocksRaycasts = false;
    EXPECT_EQ(hitAt({500, 500}), &back) << "group lets pointers through";
    // The label is a target again, yet the group on its parent still lets pointers through for the
    // whole subtree.
    label.getComponent<engine::Image>()->raycastTarget = true;
    EXPECT_EQ(hitAt({500, 500}), &back) << "a child under the group too";
    label.addComponent<engine::CanvasGroup>().ignoreParentGroups = true;
    EXPECT_EQ(hitAt({500, 500}), &label) << "unless it starts a fresh chain";
    // Restored so that the group no longer explains a miss; only the disabled image and the
    // inactive label can.
    group.blocksRaycasts = true;

    front.getComponent<engine::Image>()->enabled = false;
    label.setActive(false);
    EXPECT_EQ(hitAt({500, 500}), &back) << "disabled image, inactive child";
    front.setActive(false);
    EXPECT_EQ(hitAt({500, 500}), &back);

    // A mask clips its children for pointers as for drawing.
    engine::Node& viewport = panel(*canvas, "Viewport", {300, 300});
    // The viewport must not be a target itself, or it would be hit inside the mask and hide what
    // happens to the item.
    viewport.getComponent<engine::Image>()->raycastTarget = false;
    viewport.addComponent<engine::RectMask2D>();
    engine::Node& item = panel(viewport, "Item", {300, 450});  // sticks out above the mask
    // The mask spans y 200 to 400 and the item 350 to 550. The point at 380 is inside both, the
    // one at 450 only inside the item.
    EXPECT_EQ(hitAt({300, 380}), &item);
    EXPECT_EQ(hitAt({300, 450}), nullptr) << "outside the mask";

    // A canvas sorted above takes the hit first, whatever the sibling order.
    engine::Node& overlay = app.world().sceneRoot().addChild("Overlay");
    overlay.addComponent<engine::Canvas>().sortingOrder = 5;
    // By sibling order this canvas would now come first and lie below the other, so only its
    // sorting order can win the hit.
    overlay.setAsFirstSibling();
    app.step();  // sized, so that the cover lands where asked
    engine::Node& cover = panel(overlay, "Cover", {500, 500});
    app.step();
    EXPECT_EQ(hitAt({500, 500}), &cover);
}

TEST_F(UiEvents, ClickOnlyWhenReleasedOverTheNodeThatWasPressed) {
    engine::Node& a = panel(*canvas, "A", {300, 300});
    engine::Node& b = panel(*canvas, "B", {700, 300});
    a.addComponent<PressRecorder>(log, "a");
    b.addComponent<PressRecorder>(log, "b");
    // Lays the panels out before the first pointer event arrives.
    app.step();

    tapAt({300, 300});
    // Enter comes before the press, and the click follows the release. Exit closes the list
    // because a lifted finger no longer points at anything.
    EXPECT_EQ(log, (Log{"a:Enter", "a:Down", "a:Up", "a:Click", "a:Exit"}));

    // Pressed on A, slid over to B and lifted there: A keeps the pointer, nobody clicks.
    log.clear();
    app.backend().pointerDown(px({300, 300}));
    app.step();
    // Hover and press are tracked apart: the move takes the hover from A to B, while the release
    // still belongs to A, where the press began. B sees no release because it saw no press.
    app.backend().pointerMove(px({700, 300}));
    app.step();
    app.backend().pointerUp(px({700, 300}));
    app.step();
    EXPECT_EQ(log, (Log{"a:Enter", "a:Down", "a:Exit", "b:Enter", "a:Up", "b:Exit"}));
}

TEST_F(UiEvents, APressBecomesADragOnlyPastTheThresholdAndTheDragBubblesToTheParent) {
    engine::Node& list = panel(*canvas, "List", {500, 500}, {600, 600});
    // The list handles only drags and the item only presses, so one gesture on the item can show
    // when control passes from child to parent.
    list.addComponent<DragRecorder>(log, "list");
    engine::Node& item = panel(list, "Item", {500, 500});
    item.addComponent<PressRecorder>(log, "item");
    // Set here so that the distances below do not depend on the default.
    app.backend().eventSystem().pixelDragThreshold = 15;
    app.step();

    // 12 pixels in three moves: below the threshold, still a click.
    app.drag(px({500, 500}), px({500, 512}), 3);
    EXPECT_EQ(log, (Log{"item:Enter", "item:Down", "item:Up", "item:Click", "item:Exit"}));

    // 30 pixels: the drag begins at the second move (20 >= 15) and takes the pointer over.
    log.clear();
    // The gesture is only queued here and plays one event per frame: press, moves to 10, 20 and 30
    // pixels, release. This lets the test look at the log between the events.
    app.backend().drag(px({500, 500}), px({500, 530}), 3);
    app.step(2);  // down, first move
    EXPECT_EQ(log, (Log{"item:Enter", "item:Down"}));
    app.step();  // second move
    // The item gets its release when the drag begins, not when the finger lifts, and no click
    // follows. The move that starts the drag also delivers the first Drag in the same frame.
    EXPECT_EQ(log, (Log{"item:Enter", "item:Down", "list:BeginDrag", "item:Up", "list:Drag"}));
    // Stops the test here if the pointer is not tracked, since the next line dereferences it.
    ASSERT_NE(app.backend().eventSystem().pointer(0), nullptr);
    EXPECT_TRUE(app.backend().eventSystem().pointer(0)->dragging);
    app.step(2);  // third move, release
    // The item keeps its hover through the drag because the finger stays inside it (y 400 to 600).
    // Its Exit therefore comes only after the release.
    EXPECT_EQ(log, (Log{"item:Enter", "item:Down", "list:BeginDrag", "item:Up", "list:Drag", "list:Drag", "list:EndDrag",
                        "item:Exit"}));
    EXPECT_FALSE(app.backend().eventSystem().anyPointerPressed());
}

TEST_F(UiEvents, PointersAreTrackedByIdAndSurviveTheirTargetDying) {
    engine::Node& a = panel(*canvas, "A", {300, 300});
    engine::Node& b = panel(*canvas, "B", {700, 300});
    auto& ra = a.addComponent<PressRecorder>(log, "a");
    b.addComponent<PressRecorder>(log, "b");
    app.step();

    // Both fingers go down in one frame and are handled in the order they were sent.
    app.backend().pointerDown(px({300, 300}), 1);
    app.backend().pointerDown(px({700, 300}), 2);
    app.step();
    // Lifting finger 2 completes its click on B and must leave the press of finger 1 on A
    // untouched.
    app.backend().pointerUp(px({700, 300}), 2);
    app.step();
    EXPECT_EQ(log, (Log{"a:Enter", "a:Down", "b:Enter", "b:Down", "b:Up", "b:Click", "b:Exit"}));
    EXPECT_TRUE(app.backend().eventSystem().anyPointerPressed()) << "finger 1 is still down";

    // Finger 1's node goes away while pressed: its release reaches nobody and nothing breaks.
    log.clear();
    a.destroy();
    // The node is removed during this frame, before the finger lifts.
    app.step();
    app.backend().pointerUp(px({300, 300}), 1);
    app.step();
    EXPECT_TRUE(log.empty());
    // The pressed state is cleared even though the pressed node no longer exists; otherwise the
    // finger would count as down for good.
    EXPECT_FALSE(app.backend().eventSystem().anyPointerPressed());
    (void)ra;

    // A press handler that destroys its own node at once still gets a clean release.
    engine::Node& c = panel(*canvas, "C", {300, 700});
    auto& rc = c.addComponent<PressRecorder>(log, "c");
    // The hook holds the node weakly, so it neither keeps the node alive nor uses a dangling
    // reference should it be called again.
    engine::WeakRef<engine::Node> cref(&c);
    rc.onDown = [cref] {
        if (auto* n = cref.get()) n->destroy();
    };
    app.step();
    tapAt({300, 700});
    // The node is gone by the frame of the release, so neither Up, Click nor Exit is delivered.
    EXPECT_EQ(log, (Log{"c:Enter", "c:Down"}));
}

TEST_F(UiEvents, QuickSecondClickCountsTwo) {
    engine::Node& a = panel(*canvas, "A", {300, 300});
    auto& r = a.addComponent<PressRecorder>(log, "a");
    app.step();
    tapAt({300, 300});
    // This release comes two frames after the first one, soon enough to count as a double click.
    tapAt({300, 300});
    EXPECT_EQ(r.lastClickCount, 2);
    // A pause this long starts the count over, so the next click reports 1 and not 3.
    app.step(30);  // half a second
    tapAt({300, 300});
    EXPECT_EQ(r.lastClickCount, 1);
}

TEST_F(UiEvents, ButtonClicksWhenInteractableAndShowsItsPress) {
    engine::Node& n = panel(*canvas, "Play", {540, 960});
    auto& button = n.addComponent<engine::Button>();
    int clicks = 0;
    // Declared after the counter, so the connection object is destroyed before the variable its
    // lambda refers to.
    engine::ScopedConnection c = button.onClick.connect([&] { ++clicks; });
    app.step();

    app.tap("Canvas/Play");
    EXPECT_EQ(clicks, 1);

    // Held down: pressed tint and scaled down; back to normal after the release.
    app.backend().pointerDown(px({540, 960}));
    // Ten frames leave time for any transition to end, so the checks read the settled look and not
    // a value on the way.
    app.step(10);
    EXPECT_EQ(n.getComponent<engine::Image>()->tint, button.pressedColor);
    EXPECT_NEAR(n.rectValue().localScale.x, button.pressedScale, 1e-4);
    app.backend().pointerUp(px({540, 960}));
    app.step(10);
    EXPECT_EQ(n.getComponent<engine::Image>()->tint, button.normalColor);
    EXPECT_NEAR(n.rectValue().localScale.x, 1.0f, 1e-4);
    // The long press also ends over the button and counts as the second click.
    EXPECT_EQ(clicks, 2);

    button.interactable = false;
    app.tap("Canvas/Play");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(n.getComponent<engine::Image>()->tint, button.disabledColor);
    // Switched back on so that the group added to the canvas is the only thing left that can block
    // the click.
    button.interactable = true;
    canvas->addComponent<engine::CanvasGroup>().interactable = false;
    app.tap("Canvas/Play");
    EXPECT_EQ(clicks, 2) << "a group above turns it off";
}

TEST_F(UiEvents, ClonedButtonKeepsItsLooksButNotItsListeners) {
    engine::Node& n = panel(*canvas, "Ok", {540, 500});
    engine::Node& face = panel(n, "Face", {540, 500}, {180, 180});
    auto& button = n.addComponent<engine::Button>();
    // The button tints a child's image rather than one on its own node. The clone has to point at
    // its own child instead of keeping this pointer to the original.
    button.targetGraphic = face.getComponent<engine::Image>();
    button.pressedScale = 0.8f;
    int originalClicks = 0;
    engine::ScopedConnection c = button.onClick.connect([&] { ++originalClicks; });

    // Cloned after the looks are set and a listener is connected, so the copy could take over
    // either.
    engine::Node& copy = canvas->addChild(n.clone());
    copy.setName("Copy");
    // Moves the copy to y 1100 to 1300, clear of the original at 400 to 600, so a press reaches
    // only one of them.
    copy.setWorldPosition({540, 1200});
    auto* cb = copy.getComponent<engine::Button>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->onClick.listenerCount(), 0u);
    EXPECT_FLOAT_EQ(cb->pressedScale, 0.8f);
    int copyClicks = 0;
    engine::ScopedConnection cc = cb->onClick.connect([&] { ++copyClicks; });
    app.step();

    app.backend().pointerDown(px({540, 1200}));
    app.step(5);
    EXPECT_EQ(copy.find("Face")->getComponent<engine::Image>()->tint, cb->pressedColor) << "tints its own face";
    // If the clone had kept the original's graphic pointer, this face would have been tinted
    // instead.
    EXPECT_EQ(face.getComponent<engine::Image>()->tint, button.normalColor);
    app.backend().pointerUp(px({540, 1200}));
    app.step();
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(originalClicks, 0);
}
