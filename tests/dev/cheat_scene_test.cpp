// The widget gallery runs as a player would use it: no error lines, a popup on every stage,
// its OK button closing it and the stage opening a new one, the list scrolling.
#include "dev/CheatScene.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "engine/node/ScrollRect.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/World.h"
#include "support/TestApp.h"
#include "ui/PopupsController.h"

#include <gtest/gtest.h>

using testing_support::TestApp;

// Follows one popup from opening to replacement, then drags the list. All of it goes through taps
// and drags on the running scene.
TEST(CheatScene, GalleryOpensItsPopupsAndAnswersTaps) {
    TestApp app;
    engine::Log::Capture log;
    game::RegisterCheatScene(app.world().scenes());
    app.loadScene("CheatScene");
    app.step(60);
    // Checked after 60 steps, so errors from the first frames count as well as those from loading.
    // The first line logged is added to the failure message.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);

    const char* stages[] = {"StageScale", "StagePop", "StageSlideIn"};
    for (const char* s : stages) {
        engine::Node* stage = app.find(std::string("Canvas/Safe/Column/Stages/") + s);
        ASSERT_NE(stage, nullptr) << s;
        auto* popups = stage->getComponent<game::PopupsController>();
        ASSERT_NE(popups, nullptr);
        EXPECT_TRUE(popups->HasOpenedPopup()) << s;
    }

    auto* scale = app.find("Canvas/Safe/Column/Stages/StageScale")->getComponent<game::PopupsController>();
    // A weak reference becomes empty when the popup is destroyed, which is how the wait below
    // knows that the old one is gone.
    engine::WeakRef<game::BasePopupVC> first(scale->GetFrontPopupVC());
    app.tap("Canvas/Safe/Column/Stages/StageScale/Layer/Popup/Body/Ok");
    // The tap only starts the hiding; the popup still exists here and may be asked about it.
    EXPECT_TRUE(first->IsHiding());
    // Both conditions are needed: an open popup alone could be the old one.
    ASSERT_TRUE(app.stepUntil([&] { return !first && scale->HasOpenedPopup(); }, 120)) << "a new one comes";

    engine::Node* list = app.find("Canvas/Safe/Column/Middle/List");
    ASSERT_NE(list, nullptr);
    auto* scroll = list->getComponent<engine::ScrollRect>();
    engine::Vec2 centre;
    ASSERT_TRUE(engine::HeadlessBackend::screenCenterOf(*list, centre));
    // Drags 300 upwards in 10 steps. The check asks for more than 200, not for an exact distance,
    // to leave room for movement the scrolling does not pass on in full.
    app.drag(centre, {centre.x, centre.y - 300}, 10);
    EXPECT_GT(scroll->contentPosition().y, 200);
}
