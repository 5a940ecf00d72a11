/*
 * Exercises switches, a state button and two activity indicators by tapping them or calling them
 * directly, then stepping a fixed number of frames. Widgets are assembled on a shared canvas and
 * wired through their public fields before use. The fixture's frame length of 0.02 s turns step
 * counts into time, and most expectations depend on that: a check right after a call sees the
 * immediate effect, one after enough steps sees the finished animation.
 */
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "support/TestApp.h"
#include "ui/ActivityIndicator.h"
#include "ui/CoreActivityIndicator.h"
#include "ui/ImageSwitchControl.h"
#include "ui/Spinner.h"
#include "ui/StateButton.h"
#include "ui/SwitchControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Node;
using testing_support::TestApp;

namespace {

struct Widgets : ::testing::Test {
    // One frame is 0.02 s, so 15 steps are 0.3 s and 50 steps are one second. Changing it shifts
    // every timing below.
    TestApp app{0.02};
    Node* canvas = nullptr;

    void SetUp() override {
        app.world().scenes().add("Widgets", [this](Node& root) {
            Node& c = root.addChild("Canvas");
            c.addComponent<engine::Canvas>();
            c.addComponent<engine::CanvasScaler>();
            canvas = &c;
        });
        app.loadScene("Widgets");
    }

    // A square node with an Image, which the widgets under test recolour or fade.
    Node& box(Node& parent, const std::string& name, float size = 200) {
        Node& n = parent.addChild(name);
        n.rect().sizeDelta = {size, size};
        n.addComponent<engine::Image>();
        return n;
    }
};

} // namespace

TEST_F(Widgets, ASwitchFlipsOnTapAndReportsOnlyTaps) {
    Node& n = box(*canvas, "Switch");
    n.addComponent<engine::Button>();
    Node& knob = box(n, "Knob", 80);
    auto& sw = n.addComponent<game::SwitchControl>();
    sw.knob = &knob;
    std::vector<bool> reports;
    static_cast<void>(sw.SwitchDidChangeState.connect([&](bool on, game::SwitchControl&) { reports.push_back(on); }));
    app.step();

    // The second argument asks for animation. With false the knob has its final colour in the same
    // frame, so no step is needed before the check.
    sw.SetOn(true, false);
    EXPECT_TRUE(sw.IsOn());
    EXPECT_EQ(knob.getComponent<engine::Image>()->color, sw.colorOn);
    EXPECT_TRUE(reports.empty()) << "SetOn does not report";

    app.tap("Canvas/Switch");
    EXPECT_FALSE(sw.IsOn());
    app.step(15);  // the colour tween (0.2 s)
    EXPECT_EQ(knob.getComponent<engine::Image>()->color, sw.colorOff);
    EXPECT_EQ(reports, std::vector<bool>{false});

    // With disableTurnOffOnTap an on switch stays on under taps; SetOn still turns it off.
    sw.disableTurnOffOnTap = true;
    // The first tap turns the switch on and is reported. The second would turn it off, so it is
    // ignored and adds no report, leaving just false and true.
    app.tap("Canvas/Switch");
    EXPECT_TRUE(sw.IsOn());
    app.tap("Canvas/Switch");
    EXPECT_TRUE(sw.IsOn());
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    sw.SetOn(false, true);
    EXPECT_FALSE(sw.IsOn());
}

TEST_F(Widgets, AnImageSwitchFadesItsOffPicture) {
    Node& n = box(*canvas, "ImageSwitch");
    n.addComponent<engine::Button>();
    Node& on = box(n, "On");
    Node& off = box(n, "Off");
    auto& sw = n.addComponent<game::ImageSwitchControl>();
    sw.imageOn = &on;
    sw.imageOff = &off;
    sw.hideImageONWhenSwitchedToOFF = true;
    app.step();
    // The off picture's alpha carries the state: 1 when off and 0 when on. With the flag set, the
    // on picture is also deactivated.
    sw.SetOn(false, false);
    EXPECT_FLOAT_EQ(off.getComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_FALSE(on.activeSelf());
    app.tap("Canvas/ImageSwitch");
    // The on picture is active as soon as the tap lands, so it is already there while the off
    // picture fades away above it during the next frames.
    EXPECT_TRUE(on.activeSelf());
    app.step(15);
    EXPECT_FLOAT_EQ(off.getComponent<engine::Image>()->color.a, 0.0f);
    // Without the flag the on picture is left as it is when switched off.
    sw.hideImageONWhenSwitchedToOFF = false;
    sw.SetOn(false, false);
    EXPECT_TRUE(on.activeSelf());
}

TEST_F(Widgets, AStateButtonIsShownOnlyWhileOn) {
    Node& n = box(*canvas, "Next");
    auto& b = n.addComponent<game::StateButton>();
    b.image = n.getComponent<engine::Image>();
    b.Setup(false);
    EXPECT_FALSE(n.activeSelf());
    // The colour follows the state even though the node is hidden, so it is right whenever the
    // button is shown.
    EXPECT_EQ(n.getComponent<engine::Image>()->color, b.offStateColor);
    b.SetState(true);
    EXPECT_TRUE(n.activeSelf());
    EXPECT_EQ(n.getComponent<engine::Image>()->color, b.onStateColor);
}

namespace {

// Adds the parts of the game's indicator to the canvas fixture. Tests call build() themselves,
// because the canvas exists only once SetUp has loaded the scene.
struct Indicator : Widgets {
    game::ActivityIndicator* indicator = nullptr;
    Node* root = nullptr;
    Node* bg = nullptr;
    Node* centre = nullptr;
    std::vector<Node*> stars;

    void build() {
        root = &canvas->addChild("Indicator");
        root->rect().stretchToFill();
        bg = &box(*root, "Bg");
        centre = &box(*root, "Centre", 120);
        indicator = &root->addComponent<game::ActivityIndicator>();
        indicator->backgroundImage = bg;
        indicator->indicator = centre;
        for (int i = 0; i < 3; ++i) {
            stars.push_back(&box(*centre, "Star" + std::to_string(i), 20));
            indicator->stars.emplace_back(stars.back());
        }
        // Deactivated last, after all references are set, so that Show has to bring the node back
        // by itself.
        root->setActive(false);
    }
};

} // namespace

TEST_F(Indicator, ShowsWithBlockerAndStarsAndTimesOut) {
    build();
    indicator->Show(true, 2.0f);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_FLOAT_EQ(centre->rectValue().localScale.x, 0.0f);
    app.step(30);  // 0.6 s: popped in, first stars lit
    EXPECT_NEAR(centre->rectValue().localScale.x, 1.0f, 1e-4);
    EXPECT_TRUE(stars[0]->activeSelf());
    // Together with the 30 steps before, this makes 2.6 s: the timeout at 2 s plus the 0.5 s
    // shrink ends at about 2.5 s, after which the root is inactive.
    app.step(100);  // past the 2 s timeout and the 0.5 s shrink
    EXPECT_FALSE(indicator->IsShown());
    EXPECT_FALSE(root->activeSelf());

    // A timeout of 0 selects the default one.
    indicator->Show(false, 0);
    EXPECT_FALSE(bg->activeSelf()) << "no blocker when not asked";
    EXPECT_FLOAT_EQ(indicator->Timeout(), indicator->defaultTimeout);
}

TEST_F(Indicator, ASecondShowChangesNothingNotEvenTheTimeout) {
    build();
    indicator->Show(true, 1.0f);
    app.step(10);
    // Ignored as a whole while the indicator is shown: the blocker stays on and the timeout stays
    // 1 s. The 60 frames in total make 1.2 s, which is past the first timeout but far from 50 s.
    indicator->Show(false, 50.0f);
    EXPECT_FLOAT_EQ(indicator->Timeout(), 1.0f);
    EXPECT_TRUE(bg->activeSelf());
    app.step(50);
    EXPECT_FALSE(indicator->IsShown()) << "the first timeout still holds";
}

TEST_F(Indicator, AnEarlierTimeoutNeverHidesALaterShow) {
    build();
    indicator->Show(true, 1.0f);
    app.step(20);  // 0.4 s
    // Hide comes at 0.4 s and the second Show at 0.5 s, inside the 0.5 s shrink. The check at 1.7
    // s is later than the first timeout, due at 1.0 s, and earlier than the second, due at 3.5 s,
    // so only a leftover timer or shrink could hide it.
    indicator->Hide();
    EXPECT_FALSE(bg->activeSelf());
    app.step(5);  // still shrinking
    indicator->Show(true, 3.0f);
    app.step(60);  // 1.2 s later: past the first timeout
    EXPECT_TRUE(indicator->IsShown());
    EXPECT_TRUE(root->activeSelf());
    EXPECT_NEAR(centre->rectValue().localScale.x, 1.0f, 1e-4) << "the shrink of the hide was cancelled";
}

TEST_F(Widgets, TheCoreIndicatorFadesItsBackgroundAndTurnsItsSpinner) {
    Node& root = canvas->addChild("Core");
    root.rect().stretchToFill();
    Node& bg = box(root, "Bg");
    // Set before the indicator is added, because this alpha is the value the fade has to return
    // to.
    bg.getComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
    Node& sp = box(root, "Spinner", 120);
    auto& spinner = sp.addComponent<game::Spinner>();
    spinner.period = 1.0f;
    auto& ind = root.addComponent<game::corelib::ActivityIndicator>();
    ind.backgroundImage = &bg;
    ind.spinner = &spinner;
    ind.Show(true, 2.0f);
    app.step(30);
    EXPECT_NEAR(bg.getComponent<engine::Image>()->color.a, 0.6f, 1e-4) << "back to its authored opacity";
    EXPECT_NEAR(sp.rectValue().localScale.x, 1.0f, 1e-4);
    EXPECT_TRUE(spinner.IsAnimating());
    float angle = sp.rectValue().localRotation;
    // Five frames are 0.1 s, a tenth of the one second period. Positive angles run anticlockwise,
    // so a clockwise turn lowers the value.
    app.step(5);
    EXPECT_LT(sp.rectValue().localRotation, angle) << "it turns clockwise";
    ind.Hide();
    app.step(30);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_FALSE(spinner.IsAnimating());
    EXPECT_NEAR(bg.getComponent<engine::Image>()->color.a, 0.0f, 1e-4);
    // Used alone, the spinner deactivates its own node on stopping. The check reads the node's own
    // flag, so the inactive root does not influence it.
    spinner.StartAnimation();
    spinner.StopAnimation();
    EXPECT_FALSE(sp.activeSelf());
}
