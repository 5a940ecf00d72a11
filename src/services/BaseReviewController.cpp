/*
 * Decides when a player may be asked for a review and remembers the outcome in the stored
 * preferences, so counts and answers carry over between runs. TryShowReviewPopup passes through
 * three gates in order: the major version already asked, the number of attempts, then the days
 * since the count began. The answer methods store the current version, which closes the first gate
 * until the major number rises. Setup has to come first, since it supplies the thresholds and the
 * presenter that opens the store page.
 */
#include "services/BaseReviewController.h"

#include "engine/core/Prefs.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/NativeAppReviewPresenter.h"
#include "settings/SettingsManager.h"
#include "ui/PopupsController.h"

#include <charconv>

namespace game {
namespace {

// The first dotted component; a text that does not start with a number counts as 0, so a
// damaged stored version asks again rather than never.
long majorOf(const std::string& version) {
    // from_chars stops at the first character that is not a digit, so "12.4.1" gives 12; when
    // nothing parses it leaves this initial 0 in place.
    long major = 0;
    std::from_chars(version.data(), version.data() + version.size(), major);
    return major;
}

} // namespace

BaseReviewController::BaseReviewController() = default;
BaseReviewController::~BaseReviewController() = default;

void BaseReviewController::Setup(engine::WeakRef<PopupsController> popupsController, double reviewThresholdDays,
                                 std::int32_t firstPresentationThresholdLevels, std::string nativeStoreReviewLink) {
    popupsController_ = popupsController;
    reviewThresholdDays_ = reviewThresholdDays;
    firstPresentationThresholdLevels_ = firstPresentationThresholdLevels;
    presenter_ = std::make_unique<NativeAppReviewPresenter>(std::move(nativeStoreReviewLink));
}

std::string BaseReviewController::AppVersion() const {
    return appVersionSource ? appVersionSource() : SettingsManager::ApplicationVersion();
}

bool BaseReviewController::TryShowReviewPopup() {
    const std::string asked = engine::Prefs::getString(c_reviewAskedAppVersion, "");
    // Stored "1.9.0" against a running "1.10.2" compares 1 >= 1 and stays silent; against "2.0.0"
    // it compares 1 >= 2 and goes on to the other gates.
    if (!asked.empty() && majorOf(asked) >= majorOf(AppVersion())) return false;
    // This check also counts the attempt, so it must run once per call and ahead of the day check.
    if (FirstPresentationThresholdReached()) {
        if (presenter_) presenter_->OpenStoreLinkNow(true);
        return true;
    }
    if (!DayThresholdReached()) return false;
    ShowCustomReviewPopup();
    // The count restarts when the prompt is shown, not when it is answered, so a prompt left
    // unanswered still waits out a whole new period.
    PlayerPrefsHelper::SetDateTime(c_dayCounterBegan, nowSource());
    engine::Prefs::save();
    return true;
}

// With a threshold of 3 the first two calls store 1 and 2 tries, and the third finds 2 + 1 >= 3,
// sets the flag and returns true. The stored flag makes this happen once; a threshold of 0 or less
// turns it off.
bool BaseReviewController::FirstPresentationThresholdReached() {
    if (firstPresentationThresholdLevels_ <= 0 || PlayerPrefsHelper::GetBool(c_firstPresentationHappened, false)) return false;
    const std::int32_t tries = engine::Prefs::getInt(c_firstReviewShowTries, 0);
    if (tries + 1 >= firstPresentationThresholdLevels_) {
        PlayerPrefsHelper::SetBool(c_firstPresentationHappened, true);
        engine::Prefs::save();
        return true;
    }
    engine::Prefs::setInt(c_firstReviewShowTries, tries + 1);
    engine::Prefs::save();
    return false;
}

bool BaseReviewController::DayThresholdReached() {
    const DateTime now = nowSource();
    // With `now` as the default, a missing start date reads back equal to `now`, which is how the
    // first look is recognised below.
    const DateTime began = PlayerPrefsHelper::GetDateTime(c_dayCounterBegan, now);
    if (began == now) {
        // The first look starts the count.
        PlayerPrefsHelper::SetDateTime(c_dayCounterBegan, began);
        engine::Prefs::save();
        return false;
    }
    return DateTime::DaysBetween(began, now) >= reviewThresholdDays_;
}

void BaseReviewController::StoreVersionAndDate() {
    engine::Prefs::setString(c_reviewAskedAppVersion, AppVersion());
    PlayerPrefsHelper::SetDateTime(c_dayCounterBegan, nowSource());
    engine::Prefs::save();
}

void BaseReviewController::ReviewBtnTapped() {
    StoreVersionAndDate();
    if (presenter_) presenter_->OpenStoreLinkNow(true);
}

// Stores only the version; the day count was already restarted when the prompt was shown.
void BaseReviewController::NoThanksBtnTapped() {
    engine::Prefs::setString(c_reviewAskedAppVersion, AppVersion());
    engine::Prefs::save();
}

void BaseReviewController::ShowNativeReviewPopupOrOpenReviewLink(bool, bool enableBackupStoreLink) {
    StoreVersionAndDate();
    if (presenter_) presenter_->OpenStoreLinkNow(enableBackupStoreLink);
}

} // namespace game
