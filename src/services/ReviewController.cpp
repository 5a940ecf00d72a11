/*
 * Runs one attempt at the rating prompt through a chain of tests, then counts attempts in a stored
 * preference. When the prompt is due, the popup's closing callback records a "review" answer,
 * opens the store page and passes the result on.
 */
#include "services/ReviewController.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/NativeAppReviewPresenter.h"
#include "services/ReviewPopupVC.h"
#include "settings/SettingsManager.h"
#include "ui/PopupsController.h"

namespace game {

bool ReviewController::PopupStillOpen() const { return static_cast<bool>(reviewPopupVC); }

void ReviewController::TryShowReviewPopup(std::int32_t pack, std::int32_t level, std::function<void(bool)> shownCallback) {
    engine::Log::message("TryShowReviewPopup");
    auto notShown = [&] {
        if (shownCallback) shownCallback(false);
    };
    if (isAlreadyTryedToShowPopup) return notShown();
    // Set before the other tests, so an attempt refused by them also uses up this controller's
    // only one.
    isAlreadyTryedToShowPopup = true;
    if (PlayerPrefsHelper::GetBool(k_reviewPopupAlreadyShown, false)) return notShown();
    // With the defaults, pack 1 level 3 is refused, while pack 1 level 4 and pack 2 level 1 pass.
    if (pack == firstPackNumberToShow && level < firstLevelToShow) return notShown();

    // A missing count reads as 1, so the first eligible attempt is due. Then 10 is stored: nine
    // attempts count it down to 1 and the tenth prompts.
    const int counter = engine::Prefs::getInt(k_counterForNextShowingReviewPopup, 1);
    engine::Prefs::setInt(k_counterForNextShowingReviewPopup, counter - 1);
    // A stored count below 1 (a damaged or hand-edited preference) is due as well: counting
    // down from there would never reach 1 again and the prompt would never come back.
    if (counter > 1) {
        engine::Prefs::save();
        return notShown();
    }

    engine::Prefs::setInt(k_counterForNextShowingReviewPopup, showEverylevelCount);
    PopupsController* popups = popupsController.get();
    ReviewPopupVC* popup = popups ? popups->Create<ReviewPopupVC>() : nullptr;
    if (!popup) {
        engine::Log::error("ReviewController: no popup stack with a review prompt; none shown");
        engine::Prefs::save();
        return notShown();
    }
    reviewPopupVC = popup;
    // Captures the callback by value and not the controller, so it does not depend on the
    // controller still existing.
    popup->Setup([shownCallback](bool reviewTapped) {
        if (reviewTapped) {
            PlayerPrefsHelper::SetBool(k_reviewPopupAlreadyShown, true);
            engine::Prefs::save();
            if (auto* settings = SettingsManager::Instance()) NativeAppReviewPresenter(settings->GetStoreLink()).OpenStoreLinkNow(true);
            else engine::Log::error("ReviewController: no settings manager; the store page is not opened");
        }
        if (shownCallback) shownCallback(true);
    });
    popup->Show();
    engine::Prefs::save();
}

} // namespace game
