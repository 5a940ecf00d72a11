// Pictures of the level map and its art popup at the reference size. Set
// LETTERBLOOM_SCREENSHOT_DIR to keep them.
#include "map/ArtefactReceivingPopupVC.h"
#include "map/map_fixture.h"
#include "ui/PopupsController.h"

using namespace map_test;

TEST_F(MapFixture, PicturesOfTwoPackMapsAndTheArtPopup) {
    boot(engine::Vec2{1080, 1920});
    storePack(1, {{1, game::LevelState::Completed}, {2, game::LevelState::Completed}, {3, game::LevelState::Completed},
                  {4, game::LevelState::Opened}});
    storeLastPlayed(1, 4);
    openMap({1, false, false});
    untilInteractive();
    app.step(60);
    shot->saveIfAsked("map_pack1");
}

TEST_F(MapFixture, PicturesOfAnArtPresentedOnTheForestMap) {
    boot(engine::Vec2{1080, 1920});
    std::vector<std::pair<int, game::LevelState>> states;
    for (int level = 1; level <= 15; ++level) states.emplace_back(level, game::LevelState::Completed);
    states.emplace_back(16, game::LevelState::Opened);
    storePack(2, states);
    storeLastPlayed(2, 16);
    openMap({2, false, false});
    ASSERT_TRUE(app.stepUntil([this] { return fadedIn(); }, 300));
    app.step(90);  // the popup has popped in, the rays turn
    auto* popups = sc()->popupsController.get();
    ASSERT_NE(popups->GetCurrentPopupVC<game::ArtefactReceivingPopupVC>(), nullptr);
    shot->saveIfAsked("map_art_popup");
    app.tap("Canvas/Popups/ArtefactReceivingPopup/Body/Ok");
    app.step(120);  // the element fades in where the map scrolled to
    shot->saveIfAsked("map_pack2_art_shown");
}
