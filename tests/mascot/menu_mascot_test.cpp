// The menu mascot: it slides in from its start point to where it was placed, then glances
// about; the first glance can be set, the later ones are random within the bounds.
#include "engine/World.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "mascot/MascotPrefabs.h"
#include "mascot/MonsterLogoAC.h"
#include "mascot/PupilsMonsterAC.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Node;
using game::MascotPrefabs;
using game::PupilsMonsterAC;
using testing_support::TestApp;

struct MenuMascotFixture : ::testing::Test {
    TestApp app;
    Node* menu = nullptr;
    PupilsMonsterAC* pupils = nullptr;

    void SetUp() override {
        app.world().scenes().add("Menu", [](Node& root) {
            Node& c = root.addChild("Canvas");
            c.addComponent<engine::Canvas>();
            c.addComponent<engine::CanvasScaler>();
            Node& start = c.addChild("Start");
            start.rect().anchorMin = start.rect().anchorMax = {0, 0};
            start.setAnchoredPosition({-300, 1500});
            Node& m = MascotPrefabs::MenuMonster(c, start, 300);
            m.rect().anchorMin = m.rect().anchorMax = {0, 0};
            m.setAnchoredPosition({540, 1500});
            auto* p = m.getComponent<PupilsMonsterAC>();
            p->useFirstMove = true;
            p->firstPupilRotateVectorRadius = 11;
            p->firstPupilRotateVectorAngle = 123;
            p->minPupilRotateVectorRadius = 4;
            p->maxPupilRotateVectorRadius = 9;
        });
        app.loadScene("Menu");
        menu = app.find("Canvas/MenuMonster");
        pupils = menu->getComponent<PupilsMonsterAC>();
    }
    Node* holder() const { return pupils->leftPupil.get(); }
    Node* image() const { return pupils->leftPupilImage.get(); }
};

TEST_F(MenuMascotFixture, SlidesInFromItsStartThenLooksFirstWhereToldThenAtRandom) {
    app.step();
    EXPECT_NEAR(menu->worldPosition().x, -300, 1) << "waits at its start point";
    auto* logo = menu->getComponent<game::MonsterLogoAC>();
    EXPECT_NEAR(logo->EndPoint().x, 540, 1);
    ASSERT_TRUE(app.stepUntil([&] { return holder()->activeSelf(); }, 120)) << "the pupils begin during the slide";
    EXPECT_EQ(pupils->monsterImg->sprite, MascotPrefabs::kFaceLook);

    // The first glance (without the first pause) goes where it was told to.
    app.step(20);
    ASSERT_TRUE(app.stepUntil([&] { return !logo->IsPlaying(); }, 120));
    EXPECT_NEAR(menu->worldPosition().x, 540, 1);
    EXPECT_FLOAT_EQ(pupils->LastRadius(), 11);
    EXPECT_FLOAT_EQ(pupils->LastAngle(), 123);
    EXPECT_NEAR(holder()->rectValue().localRotation, 123, 0.5f);
    EXPECT_NEAR(image()->anchoredPosition().y, 11, 0.2f);

    // Later glances are random within the bounds, at whole angles from 30 to 269.
    float lastAngle = pupils->LastAngle();
    int glances = 0;
    for (int i = 0; i < 60 * 20 && glances < 5; ++i) {
        app.step();
        if (pupils->LastAngle() != lastAngle || pupils->LastRadius() != 11) {
            if (pupils->LastAngle() == lastAngle && glances > 0) continue;
            lastAngle = pupils->LastAngle();
            ++glances;
            EXPECT_GE(pupils->LastRadius(), 4);
            EXPECT_LE(pupils->LastRadius(), 9);
            EXPECT_GE(lastAngle, 30);
            EXPECT_LE(lastAngle, 269);
            EXPECT_EQ(lastAngle, std::floor(lastAngle));
        }
    }
    EXPECT_GE(glances, 3);
}

TEST_F(MenuMascotFixture, StopPutsThePupilsBackAndGivesTheFaceItsEyesAgain) {
    ASSERT_TRUE(app.stepUntil([&] { return holder()->activeSelf(); }, 120));
    // Where the holder sits in the face before it turns (the monster slid in and breathes
    // meanwhile, so only the face's own space is a fixed reference).
    const engine::Vec2 centre = holder()->anchoredPosition();
    app.step(60);
    pupils->Stop();
    EXPECT_FALSE(holder()->activeSelf());
    EXPECT_FALSE(pupils->rightPupil->activeSelf());
    EXPECT_EQ(holder()->rectValue().localRotation, 0);
    EXPECT_EQ(image()->anchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(holder()->anchoredPosition(), centre);
    EXPECT_EQ(pupils->monsterImg->sprite, MascotPrefabs::kFaceIdle);
    app.step(400);
    EXPECT_FALSE(holder()->activeSelf()) << "stopped for good";
}

} // namespace
