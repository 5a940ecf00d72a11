// Pictures of the level map and its art popup at the reference size. Set
// LETTERBLOOM_SCREENSHOT_DIR to keep them.
#include "map/ArtefactReceivingPopupVC.h"
#include "map/map_fixture.h"
#include "ui/PopupsController.h"

#include <set>

using namespace map_test;

namespace {

// How many colours a picture uses: a screen that failed to draw has one or two.
std::size_t coloursIn(const engine::Bitmap& b) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < b.height(); y += 4)
        for (int x = 0; x < b.width(); x += 4) seen.insert(b.at(x, y));
    return seen.size();
}

} // namespace

TEST_F(MapFixture, PicturesOfTwoPackMapsAndTheArtPopup) {
    engine::Log::Capture log;
    boot(engine::Vec2{1080, 1920});
    storePack(1, {{1, game::LevelState::Completed}, {2, game::LevelState::Completed}, {3, game::LevelState::Completed},
                  {4, game::LevelState::Opened}});
    storeLastPlayed(1, 4);
    openMap({1, false, false});
    untilInteractive();
    app.step(60);
    EXPECT_EQ(map()->MarkerLevelNumber(), 4) << "the marker stands on the level to play";
    const engine::Bitmap picture = shot->take();
    ASSERT_EQ(picture.width(), 1080);
    EXPECT_GT(coloursIn(picture), 50u) << "the map's art is drawn";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << "every picture was found";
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

// The same map on a small and a medium screen: drawn from the atlases of the SD and HD classes,
// every picture found (a missing one would log and draw a placeholder).
class MapInClass : public MapFixture, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(MapInClass, DrawsEveryPictureFromItsClassAtlases) {
    engine::Log::Capture log;
    const engine::Vec2 size = GetParam();
    boot(size);
    storePack(1, {{1, game::LevelState::Completed}, {2, game::LevelState::Opened}});
    storeLastPlayed(1, 2);
    openMap({1, false, false});
    untilInteractive();
    app.step(30);
    EXPECT_EQ(engine::SpriteRegistry::shared().resolution(),
              size.x <= 480 ? engine::ResolutionClass::SD : engine::ResolutionClass::HD);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    shot->saveIfAsked("map_pack1_" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
}

INSTANTIATE_TEST_SUITE_P(Screens, MapInClass, ::testing::Values(engine::Vec2{360, 640}, engine::Vec2{720, 1280}),
                         [](const auto& info) { return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y)); });
