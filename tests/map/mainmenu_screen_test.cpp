#include "mainmenu_fixture.h"

#include "engine/node/Label.h"

using namespace mainmenu_testing;

// What the player sees: the pack list with an opened, a completed and a closed pack in view.
TEST_F(MainMenuFixture, ThePackListLooksFinished) {
    withPictures();
    startGame();
    storePackStates({{1, PackState::Completed}, {2, PackState::Opened}, {3, PackState::Closed}}, 2);
    openMenu();
    EXPECT_EQ(packNumberAtSnapPoint(), 2);
    shot->saveIfAsked("mainmenu_pack_list");
    dragAndHold(700);
    EXPECT_EQ(packNumberAtSnapPoint(), 1);
    shot->saveIfAsked("mainmenu_pack_completed");
    dragAndHold(-1500);
    EXPECT_EQ(packNumberAtSnapPoint(), 3);
    shot->saveIfAsked("mainmenu_pack_closed");
}
