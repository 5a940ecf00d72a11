// Sharing on the desktop: the level being played is drawn offscreen, saved in the user's pictures
// folder and handed to the desktop's opener; nothing but a file the game wrote is ever opened.
#include "consent_fixtures.h"

#include "board/TutorialController.h"
#include "engine/World.h"
#include "engine/core/Prefs.h"
#include "progress/PlayerPrefsHelper.h"
#include "engine/core/Files.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/platform/LinkOpener.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "play/GameSC.h"
#include "services/FacebookManager.h"
#include "services/ShareImageHelper.h"
#include "services/ShareImageManager.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Opened = consent_fixtures::OpenedLinks;  // what reached the desktop's opener

// Plays the whole path of a share: load a level, wait until it is fully visible, share it, then
// read back the file whose path reached the opener. The pixels are checked as well as the path,
// because a blank or half transparent picture would be saved and opened just the same.
TEST(Share, TheCurrentLevelIsDrawnSavedInThePicturesFolderAndOpened) {
    testing_support::TestApp app;
    testing_support::TempDir pictures;
    ::setenv("XDG_PICTURES_DIR", pictures.path().c_str(), 1);
    Opened opened;
    app.answeredFirstStartPrompts();
    // A player past the tutorials: the level alone on screen.
    game::PlayerPrefsHelper::SetBool(game::TutorialController::k_FirstTutorialCompleted, true);
    game::PlayerPrefsHelper::SetBool(game::TutorialController::k_ShuffleLettersTutorialCompleted, true);
    engine::Prefs::save();
    app.loadScene("GameScene");
    // Waits for the fader's image to be switched off as well as for the scene to be ready, since a
    // picture taken during the fade would not show the plain level. The lookups run again each
    // frame and accept null, because the nodes may not exist yet while the scene loads.
    ASSERT_TRUE(app.stepUntil(
        [&] {
            engine::Node* n = app.find("GameScene");
            auto* sc = n ? n->getComponent<game::GameSC>() : nullptr;
            engine::Node* fader = app.find("Canvas/Fader");
            return sc && sc->IsReady() && fader && !fader->getComponent<engine::Image>()->enabled;  // faded in
        },
        2000));

    engine::Node& holder = app.world().sceneRoot().addChild("Managers");
    auto& share = holder.addComponent<game::ShareImageManager>();
    holder.addComponent<game::FacebookManager>();
    share.text = "I found them all!";
    share.subject = "Letterbloom";
    share.ShareRandomImage();
    app.step(2);

    ASSERT_EQ(opened.urls.size(), 1u);
    // The opener receives the path of the saved file, which is how the test learns the name chosen
    // for it.
    const std::string saved = opened.urls[0];
    EXPECT_EQ(std::filesystem::path(saved).parent_path(), std::filesystem::path(pictures.path()) / "Letterbloom");
    auto picture = engine::Bitmap::load(saved);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), engine::Display::width());
    EXPECT_EQ(picture->height(), engine::Display::height());
    int distinct = 0, seeThrough = 0;
    // Serves as the background colour that the samples are compared with.
    const std::uint32_t corner = picture->at(0, 0);
    // Looks at every 17th pixel in both directions, about one in 289, which is enough to tell a
    // drawn level from a flat picture.
    for (int y = 0; y < picture->height(); y += 17)
        for (int x = 0; x < picture->width(); x += 17) {
            // Counts samples that differ from the corner pixel, not the number of different
            // colours.
            distinct += picture->at(x, y) != corner;
            // The top byte of a pixel is its alpha, and 0xff means fully opaque.
            seeThrough += (picture->at(x, y) >> 24) != 0xff;
        }
    EXPECT_EQ(seeThrough, 0) << "a shared picture is opaque";
    EXPECT_GT(distinct, 100) << "a drawn level, not an empty picture";
    // Kept for a look: the picture a player would get.
    picture->savePng(engine::Files::join(engine::Files::temporaryDir(), "letterbloom-share-test.png"));
    ::unsetenv("XDG_PICTURES_DIR");
}

TEST(Share, OnlyAFileTheGameWroteIsOpened) {
    Opened opened;
    testing_support::TempDir dir;
    engine::Files::writeTextAtomic(dir.file("ok.png"), "x");
    // Four refusals: a relative path, a file that does not exist, a folder, and an existing file's
    // name with a line break and an option-like word added.
    for (const std::string& bad : {std::string("relative.png"), dir.file("missing.png"), dir.path(), dir.file("ok.png\n--help")})
        EXPECT_FALSE(engine::LinkOpener::openFile(bad)) << bad;
    EXPECT_TRUE(engine::LinkOpener::openFile(dir.file("ok.png")));
    // The single entry also proves that none of the four refused paths reached the opener.
    EXPECT_EQ(opened.urls, std::vector<std::string>{dir.file("ok.png")});
}

} // namespace
