// The game screen as a player sees it at 1080 x 1920: a level in play (words open, letters in
// the input, the mascot's bubble, stars, the hint badge, level, score, pause and next-level
// buttons) and both completion popups; drawn without error lines. Set
// LETTERBLOOM_SCREENSHOT_DIR to keep the pictures.
#include "play/GameFlowFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "mascot/InfoMonsterPopup.h"
#include "support/Screenshot.h"
#include "ui/LevelCompletePopupVC.h"
#include "ui/PackCompletePopupVC.h"

using namespace play_test;
using testing_support::Screenshot;

namespace {

class GameScreenshots : public GameFlowTest {
protected:
    // Every error line: the content ships every picture these screens ask for.
    std::vector<std::string> errors() { return log.texts(engine::LogLevel::Error); }
    // Distinct colours in a band of rows: a flat band has one or two.
    static int colourCount(const engine::Bitmap& b, int y0, int y1) {
        std::vector<std::uint32_t> seen;
        for (int y = y0; y < y1; y += 7)
            for (int x = 0; x < b.width(); x += 7) {
                engine::Color c = b.colorAt(x, y);
                std::uint32_t key = (std::uint32_t(c.r * 15) << 8) | (std::uint32_t(c.g * 15) << 4) | std::uint32_t(c.b * 15);
                if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
            }
        return static_cast<int>(seen.size());
    }

    engine::Log::Capture log;
};

TEST_F(GameScreenshots, ALevelInPlay) {
    Screenshot shot(app, 1080, 1920);
    startGame();
    submit("FOR");
    submit("OUR");
    submit("YES");
    submit("YOUR");  // the next-level button comes on with two words left
    wait(2.0f);
    tapWord("YO");
    // The bubble of a tapped word with its description.
    app.tap(wordCell("OUR")->node());
    wait(1.0f);
    ASSERT_NE(sc()->monsterPopupsController->GetCurrentPopupVC<game::InfoMonsterPopup>(), nullptr);
    ASSERT_TRUE(sc()->NextLevelBtnIsOn());
    engine::Bitmap pic = shot.take();
    shot.saveIfAsked("game_level_in_play");
    EXPECT_GT(colourCount(pic, 0, 1920), 40) << "a full screen of art, not a flat fill";
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(GameScreenshots, TheLevelCompletePopup) {
    Screenshot shot(app, 1080, 1920);
    startGame();
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::LevelCompletePopupVC>());
    wait(1.2f);
    shot.take();
    shot.saveIfAsked("game_level_complete");
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(GameScreenshots, ThePackCompletePopup) {
    stored.playedUpTo(1, 45);
    Screenshot shot(app, 1080, 1920);
    startGame();
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::PackCompletePopupVC>());
    wait(1.2f);
    shot.take();
    shot.saveIfAsked("game_pack_complete");
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

// The snow pack's icy background in its own colours, not under the scene's cream fill.
TEST_F(GameScreenshots, APacksBackgroundShowsUntinted) {
    stored.playedUpTo(4, 1);
    Screenshot shot(app, 1080, 1920);
    startGame();
    engine::Bitmap pic = shot.take();
    shot.saveIfAsked("game_snow_pack");
    ASSERT_NE(sc()->bgImage.get(), nullptr);
    EXPECT_EQ(sc()->bgImage->sprite, "res:SHD/game_theme_4") << "the snow theme's copy in the screen's class";
    EXPECT_EQ(sc()->bgImage->color, engine::Color());
    const engine::Color corner = pic.colorAt(8, 8);
    EXPECT_GT(corner.b, corner.r) << "pale blue at the top";
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

} // namespace
