/*
 * Gathers the template of each game popup into one list, so that a scene's controller gets the
 * whole set in a single call.
 */
#include "ui/GamePopupTemplates.h"

#include "ui/InfoPopupVC.h"
#include "ui/LanguagePopupVC.h"
#include "ui/LevelCompletePopupVC.h"
#include "ui/MessagePopupVC.h"
#include "ui/PackCompletePopupVC.h"
#include "ui/PausePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/SignInPopupVC.h"
#include "ui/WordReviewPopupVC.h"

namespace game {

// Appends without looking for duplicates: a second call on the same controller would add every
// template again.
void GamePopupTemplates::AddTo(PopupsController& controller) {
    auto& list = controller.commonPopups;
    list.push_back(LevelCompletePopupVC::Template());
    list.push_back(PackCompletePopupVC::Template());
    list.push_back(PausePopupVC::Template());
    list.push_back(MessagePopupVC::Template());
    list.push_back(InfoPopupVC::Template());
    list.push_back(LanguagePopupVC::Template());
    list.push_back(SignInPopupVC::Template());
    list.push_back(WordReviewPopupVC::Template());
}

} // namespace game
