// Labels of one role auto-sized together: one size for all, the largest that fits every one.
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/render/Appearance.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/World.h"
#include "../engine/render_scene_helpers.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"
#include "ui/LabelSizeGroup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Label;
using engine::Node;

// Both labels start with the same short text in boxes of equal size, so when only one text
// changes, a new size on the other must have come through the group.
class LabelSizeGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().scenes().add("Links", [this](Node& root) {
            Node& canvas = render_test::makeCanvas(root);
            group = &canvas.addComponent<game::LabelSizeGroup>();
            for (int i = 0; i < 2; ++i) {
                Node& n = render_test::place(canvas, "Link" + std::to_string(i), {540, 600.0f + i * 200}, {500, 90});
                Label& l = render_test::label(n, "Terms", 54, engine::Color(0, 0, 0));
                l.autoSize = true;
                // With wrapping off, a long text cannot break into lines and has to shrink to fit
                // the width. It may go from the authored 54 down to 20.
                l.wrap = false;
                l.minSize = 20;
                labels.push_back(&l);
                group->Add(l);
            }
        });
        shot = std::make_unique<testing_support::Screenshot>(app, 540, 960);
        app.loadScene("Links");
        app.step(2);
    }
    // The text scale is reached through Appearance::current() and not owned by the fixture, so it
    // is put back here even when a test stops halfway.
    void TearDown() override { engine::Appearance::current().textScale = 1; }

    testing_support::TestApp app;
    std::unique_ptr<testing_support::Screenshot> shot;
    game::LabelSizeGroup* group = nullptr;
    std::vector<Label*> labels;
};

TEST_F(LabelSizeGroupTest, ALongTextShrinksItsNeighboursWithItAndTheyGrowBackWithIt) {
    EXPECT_EQ(labels[0]->fontSize, 54) << "short texts keep their authored size";
    EXPECT_EQ(labels[1]->fontSize, 54);

    labels[1]->setText("Политика конфиденциальности");
    app.step(2);
    const float fitted = group->FittedSize();
    EXPECT_LT(fitted, 54) << "the long text does not fit at the authored size";
    // A size above the minimum shows that the text was fitted to its box and did not just stop at
    // the floor of 20.
    EXPECT_GT(fitted, 20);
    EXPECT_EQ(labels[0]->fontSize, fitted) << "one size for the role";
    EXPECT_EQ(labels[1]->fontSize, fitted);

    // The player's larger text: the same text needs a smaller size to fit.
    engine::Appearance::current().textScale = 1.5f;
    // If the fitted size was 36 at scale 1, the group should now settle near 24, because 24 * 1.5
    // is 36 again. The tolerance of 2 applies to the drawn size.
    app.step(2);
    EXPECT_NEAR(group->FittedSize() * 1.5f, fitted, 2.0f) << "the drawn size still fits the box";

    engine::Appearance::current().textScale = 1;
    labels[1]->setText("Privacy");
    app.step(2);
    EXPECT_EQ(labels[0]->fontSize, 54) << "back to the authored size once every text fits";
    EXPECT_EQ(labels[1]->fontSize, 54);
}

} // namespace
