// Keyboard focus: which controls Tab reaches and in what order, the arrows, Enter as a tap,
// popups that keep the focus and hand it back, the ring only for keyboard players, scrolling
// the focused control into view.
#include "engine/World.h"
#include "engine/node/Build.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/FocusManager.h"
#include "engine/node/Focusable.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "engine/node/ScrollRect.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using engine::FocusManager;
using engine::KeyCode;
using engine::KeyModifier;
using engine::Node;
using engine::Vec2;
using testing_support::TestApp;

namespace {

// Counts the Enter keys that reach the scene's behaviours.
struct EnterProbe : engine::Behaviour {
    int enters = 0;
    // A key that the focus manager takes is no longer in keyEvents when this runs, so the count
    // stands for the Enters left to the scene.
    void update() override {
        for (const engine::KeyEvent& k : engine::World::current().input().keyEvents)
            if (k.key == KeyCode::Enter) ++enters;
    }
};

// A 1080 x 1920 canvas in pixels (no scaler), y up from the bottom:
//
//      A          B          (top row; B sits a little lower, still the same row)
//            C
//      D   Icon   E
//
// plus buttons Tab must pass over: one switched off, one inactive, one under an opaque cover,
// one marked skip.
struct UiFocus : ::testing::Test {
    TestApp app;
    Node* canvas = nullptr;
    // Reading clicks["X"] adds a zero entry for X, so a comparison with the whole map has to come
    // before any lookup of a button that was never pressed.
    std::map<std::string, int> clicks;
    std::vector<std::string> spoken;
    // This and the list below are declared after app, clicks and spoken, so they are destroyed
    // before them. Their handlers write to those members through this.
    engine::ScopedConnection spokenConnection;
    engine::ConnectionList taps;

    FocusManager& focus() { return app.backend().focusManager(); }

    // Places a 200 x 120 button by its centre, measured from the parent's bottom left corner. A at
    // (200, 1700) covers x 100..300 and y 1640..1760. The handler captures name by value because
    // it outlives this call. Without text the button gets no label child, so it needs another
    // source for its spoken words.
    Node& button(Node& parent, const std::string& name, Vec2 centre, const std::string& text = "") {
        Node& n = engine::build::placeAt(parent, name, {0, 0}, centre, {200, 120});
        n.addComponent<engine::Image>();
        auto& b = n.addComponent<engine::Button>();
        taps += b.onClick.connect([this, name] { ++clicks[name]; });
        if (!text.empty()) engine::build::text(n.addChild("Text"), text, 40, {0, 0, 0, 1});
        return n;
    }

    void SetUp() override {
        canvas = &app.world().sceneRoot().addChild("Canvas");
        canvas->addComponent<engine::Canvas>();
        button(*canvas, "A", {200, 1700}, "Play");
        button(*canvas, "B", {880, 1680}, "Shop");
        button(*canvas, "C", {500, 1000}, "Settings");
        button(*canvas, "D", {200, 300}, "Back");
        button(*canvas, "E", {880, 300}, "Next");
        canvas->find("E")->getComponent<engine::Button>()->interactable = true;
        // Icon has no text of its own, so the Focusable's label function supplies the word that is
        // spoken when focus lands on it.
        Node& icon = button(*canvas, "Icon", {540, 300});
        icon.addComponent<engine::Focusable>().label = [] { return std::string("Close"); };

        // Each button to be passed over has a height of its own between two rows: these three lie
        // between the top row and C, and Covered lies between C and the bottom row. If one were
        // reached by mistake, it would show up in the middle of the order.
        button(*canvas, "Off", {540, 1500}, "Off").getComponent<engine::Button>()->interactable = false;
        button(*canvas, "Hidden", {540, 1400}, "Hidden").setActive(false);
        button(*canvas, "Mirror", {540, 1200}, "Mirror").addComponent<engine::Focusable>().skip = true;
        button(*canvas, "Covered", {540, 700}, "Covered");
        // The cover spans x 340..740 and y 550..850, which hides all of Covered (x 440..640, y
        // 640..760) but touches neither C above nor Icon below. It is added after Covered, so it
        // lies on top of it.
        Node& cover = engine::build::placeAt(*canvas, "Cover", {0, 0}, {540, 700}, {400, 300});
        cover.addComponent<engine::Image>();

        spokenConnection = focus().focusChanged.connect([this](const std::string& s) { spoken.push_back(s); });
        // One frame has to run before the tests ask for positions or reachability, because the
        // nodes are laid out in the step.
        app.step();
    }

    // Sends one key and runs the frame that handles it, so every press is a frame of its own and
    // its result can be checked on return.
    void press(KeyCode k, KeyModifier m = KeyModifier::None) {
        app.backend().key(k, m);
        app.step();
    }
    std::string focusedName() {
        Node* f = focus().focused();
        return f ? f->name() : std::string("-");
    }
    // Asks the manager for its order directly, without moving the focus, so it can be checked
    // apart from the Tab key.
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (Node* n : focus().focusOrder(app.world())) names.push_back(n->name());
        return names;
    }

    // A popup: a full-screen backdrop that takes taps, and two buttons.
    Node& openPopup() {
        // Added last, so the popup lies over everything already in the canvas. The step at the end
        // lets the focus manager notice the new scope before the caller looks.
        Node& popup = canvas->addChild("Popup");
        popup.rect().stretchToFill();
        popup.addComponent<engine::Image>().color = {0, 0, 0, 0.5f};
        popup.addComponent<engine::FocusScope>();
        button(popup, "Yes", {300, 900}, "Yes");
        button(popup, "No", {780, 900}, "No");
        app.step();
        return popup;
    }
};

} // namespace

TEST_F(UiFocus, TabGoesInReadingOrderOverEveryReachableButtonAndWraps) {
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C", "D", "Icon", "E"}))
        << "switched off, inactive, covered and skipped buttons are left out";
    EXPECT_FALSE(focus().ringRect()) << "no ring before a navigation key";

    std::vector<std::string> visited;
    // Seven presses for six controls: the seventh shows the wrap from E back to A.
    for (int i = 0; i < 7; ++i) {
        press(KeyCode::Tab);
        visited.push_back(focusedName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "B", "C", "D", "Icon", "E", "A"}));
    EXPECT_TRUE(focus().ringRect());
    press(KeyCode::Tab, KeyModifier::Shift);
    EXPECT_EQ(focusedName(), "E") << "Shift+Tab wraps back";
    EXPECT_EQ(spoken, (std::vector<std::string>{"Play", "Shop", "Settings", "Back", "Close", "Next", "Play", "Next"}))
        << "each move speaks the label; an icon its own";
}

// The nearest control wins even when another one is straight in line. Up from E (880, 300) goes to
// C, 380 across and 700 up, and not to B, which is straight above but 1380 away. At the edge
// arrows stay put, unlike Tab: Up from A remains on A.
TEST_F(UiFocus, ArrowsGoToTheNearestControlInThatDirection) {
    struct Case {
        const char* from;
        KeyCode key;
        const char* to;
    } cases[] = {
        {"A", KeyCode::Right, "B"},    {"B", KeyCode::Left, "A"},    {"A", KeyCode::Down, "C"},
        {"C", KeyCode::Down, "Icon"},  {"Icon", KeyCode::Left, "D"}, {"Icon", KeyCode::Right, "E"},
        {"E", KeyCode::Up, "C"},       {"D", KeyCode::Up, "C"},      {"A", KeyCode::Up, "A"},
        {"E", KeyCode::Right, "E"},    {"B", KeyCode::Down, "C"},
    };
    for (const Case& c : cases) {
        // Every case sets its own start, so none depends on where the last one ended. After
        // focus() the first arrow already moves, whereas after a pointer press the first key only
        // brings the ring back.
        ASSERT_TRUE(focus().focus(app.world(), *canvas->find(c.from)));
        press(c.key);
        EXPECT_EQ(focusedName(), c.to) << c.from << " key " << static_cast<int>(c.key);
    }
}

TEST_F(UiFocus, EnterAndSpacePressTheFocusedControlOnlyWhileTheRingShows) {
    press(KeyCode::Enter);
    EXPECT_TRUE(clicks.empty()) << "no ring: Enter is the scene's";
    press(KeyCode::Tab);
    press(KeyCode::Enter);
    press(KeyCode::Tab);
    press(KeyCode::Space);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}, {"B", 1}}));

    // A taken key is gone from the frame; one left to the scene stays for its behaviours.
    auto& probe = canvas->addComponent<EnterProbe>();
    press(KeyCode::Enter);
    EXPECT_EQ(clicks["B"], 2);
    EXPECT_EQ(probe.enters, 0);
    // B keeps the focus while switched off, but it doesn't use up the key, so this Enter goes on
    // to the probe.
    canvas->find("B")->getComponent<engine::Button>()->interactable = false;
    press(KeyCode::Enter);
    EXPECT_EQ(clicks["B"], 2) << "a control switched off takes no press";
    EXPECT_EQ(probe.enters, 1);
}

TEST_F(UiFocus, APointerOrTypingHidesTheRingAndTheNextKeyShowsItWhereItWas) {
    press(KeyCode::Tab);
    press(KeyCode::Tab);
    ASSERT_EQ(focusedName(), "B");
    // Tapping D presses it without moving the focus, which stays on B for the Tab below to show
    // again.
    app.tap("Canvas/D");
    EXPECT_EQ(clicks["D"], 1);
    EXPECT_FALSE(focus().ringRect());
    press(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "B") << "the first key only shows the ring again";
    app.backend().typeText("q");
    app.step();
    EXPECT_FALSE(focus().ringRect());
    press(KeyCode::Enter);
    EXPECT_EQ(clicks["B"], 0) << "Enter after typing is the scene's again";
}

TEST_F(UiFocus, APopupKeepsTheFocusAndHandsItBackWhenItCloses) {
    // C is focused first so that the popup has a control to hand the focus back to.
    ASSERT_TRUE(focus().focus(app.world(), *canvas->find("C")));
    Node& popup = openPopup();
    EXPECT_EQ(focus().activeLayer(app.world()), &popup);
    EXPECT_EQ(focusedName(), "Yes") << "a popup starts on its first control";
    EXPECT_EQ(order(), (std::vector<std::string>{"Yes", "No"}));
    press(KeyCode::Tab);
    press(KeyCode::Tab);
    // D lies below Yes in the canvas underneath, so this key would leave the popup if the scope
    // did not hold the focus.
    press(KeyCode::Down);
    EXPECT_EQ(focusedName(), "Yes") << "nothing below the popup is reached";
    press(KeyCode::Enter);
    EXPECT_EQ(clicks["Yes"], 1);

    // Closing: focus comes back at once, while the popup still fades out over the scene; Enter
    // reaches the control only once a tap would.
    popup.getComponent<engine::FocusScope>()->open = false;
    // Setting open to false is enough to release the focus. The popup's node and its backdrop are
    // still there and still cover C.
    app.step();
    EXPECT_EQ(focusedName(), "C");
    EXPECT_EQ(spoken.back(), "Settings");
    press(KeyCode::Enter);
    EXPECT_EQ(clicks["C"], 0) << "a tap would land on the fading popup";
    popup.destroy();
    app.step();
    press(KeyCode::Enter);
    EXPECT_EQ(clicks["C"], 1);
}

TEST_F(UiFocus, ANestedPopupReturnsToTheOneBelowAndAGoneControlLeavesNoFocus) {
    // Puts the focus on A, which the first popup has to remember through everything that follows,
    // up to the last check.
    press(KeyCode::Tab);
    Node& first = openPopup();
    press(KeyCode::Tab);
    ASSERT_EQ(focusedName(), "No");
    Node& second = canvas->addChild("Second");
    second.rect().stretchToFill();
    second.addComponent<engine::Image>();
    second.addComponent<engine::FocusScope>();
    button(second, "Ok", {540, 900}, "Ok");
    app.step();
    EXPECT_EQ(focusedName(), "Ok");
    // Destroying a popup without closing it first also hands the focus back, here to the control
    // last focused in the popup below.
    second.destroy();
    app.step();
    EXPECT_EQ(focusedName(), "No");
    // The focus doesn't jump to a neighbour when its control goes away. The next Tab starts again
    // at the first control of the same popup.
    first.find("No")->setActive(false);
    app.step();
    EXPECT_EQ(focusedName(), "-") << "a control that went away leaves no focus";
    press(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "Yes");
    first.destroy();
    app.step();
    EXPECT_EQ(focusedName(), "A");
}

TEST_F(UiFocus, TheFocusedControlIsScrolledIntoView) {
    // A 600-high view over a column of ten 120-high buttons, 150 apart, top one at the top.
    Node& view = engine::build::placeAt(*canvas, "View", {0, 0}, {540, 960}, {600, 600});
    view.addComponent<engine::Image>();
    view.addComponent<engine::RectMask2D>();
    Node& content = view.addChild("Content");
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0.5f, 1};
    // Ten rows of 150 make 1500. The content hangs from the view's top edge, so at first only the
    // top 600 of it are visible.
    content.rect().sizeDelta = {0, 1500};
    auto& scroll = view.addComponent<engine::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    for (int i = 0; i < 10; ++i) {
        Node& b = button(content, "Row" + std::to_string(i), {0, 0}, "Row " + std::to_string(i));
        // Moves the anchor from the bottom left corner to the top centre. Row i is then centred 75
        // + 150 * i below the content's top: Row8 at 1275, covering 1215..1335, far below the
        // visible 600.
        b.rect().anchorMin = b.rect().anchorMax = {0.5f, 1};
        b.rect().anchoredPosition = {0, -75.0f - 150.0f * static_cast<float>(i)};
    }
    // These three overlap the view (x 240..840, y 660..1260) and are switched off to keep them out
    // of the walk through the rows.
    canvas->find("C")->setActive(false);
    canvas->find("Cover")->setActive(false);
    canvas->find("Covered")->setActive(false);
    app.step();

    ASSERT_TRUE(focus().focus(app.world(), *content.find("Row0")));
    for (int i = 0; i < 8; ++i) press(KeyCode::Down);
    ASSERT_EQ(focusedName(), "Row8") << "rows out of view are reached";
    const engine::Rect v = view.worldRect(), r = content.find("Row8")->worldRect();
    EXPECT_GE(r.y, v.y - 0.5f);
    EXPECT_LE(r.yMax(), v.yMax() + 0.5f);
    press(KeyCode::Enter);
    EXPECT_EQ(clicks["Row8"], 1) << "and pressed where they now are";
}

TEST_F(UiFocus, EnterGoesOnFromAMessageWithoutButtonsAsATapOnItsBackground) {
    int dismissed = 0;
    Node& message = canvas->addChild("Message");
    message.rect().stretchToFill();
    message.addComponent<engine::Image>();
    // The handler runs for Enter and for Space, and needs no ring first, because the scope has no
    // control that could be focused.
    message.addComponent<engine::FocusScope>().onEmptyActivate = [&] { ++dismissed; };
    app.step();
    auto& probe = canvas->addComponent<EnterProbe>();
    press(KeyCode::Enter);
    press(KeyCode::Space);
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(probe.enters, 0) << "the key is taken";

    // With a control in it, Enter is the control's (once the ring shows), never the background's.
    button(message, "Ok", {540, 900}, "OK");
    app.step();
    // The ring isn't showing yet, so this Enter neither presses Ok nor dismisses the message.
    press(KeyCode::Enter);
    EXPECT_EQ(dismissed, 2);
    press(KeyCode::Tab);
    press(KeyCode::Enter);
    EXPECT_EQ(clicks["Ok"], 1);
    EXPECT_EQ(dismissed, 2);
}

TEST_F(UiFocus, APopupWhoseBackdropLetsTapsThroughHoldsNoFocus) {
    Node& bubble = canvas->addChild("Bubble");
    bubble.rect().stretchToFill();
    auto& backdrop = bubble.addComponent<engine::Image>();
    backdrop.raycastTarget = false;
    // Ties the scope to the backdrop: it holds the focus only while the image takes taps.
    // Switching raycastTarget later is enough, with no second call.
    bubble.addComponent<engine::FocusScope>().holdFocusWhileTaking(backdrop);
    app.step();
    EXPECT_EQ(focus().activeLayer(app.world()), nullptr) << "play goes on under it";
    EXPECT_EQ(order(), (std::vector<std::string>{"A", "B", "C", "D", "Icon", "E"}));
    backdrop.raycastTarget = true;
    app.step();
    EXPECT_EQ(focus().activeLayer(app.world()), &bubble) << "once it takes taps it is modal";
}
