/*
 * Sends the player to the store page by handing the stored link to LinkOpener. The native popup
 * call ignores its availability argument and comes down to OpenStoreLink, which wraps
 * OpenStoreLinkNow. The version check and its setter are static and share one preference, so they
 * work without a link.
 */
#include "services/NativeAppReviewPresenter.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/platform/LinkOpener.h"
#include "settings/SettingsManager.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

// True for an empty text as well. The unsigned char parameter matters: isspace is undefined for
// negative values, which a plain char can hold.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

bool NativeAppReviewPresenter::OpenStoreLinkNow(bool enableStoreLink) const {
    if (!enableStoreLink) return false;
    if (blank(storeLink_)) {
        engine::Log::error("NativeAppReviewPresenter: no store link; the review page is not opened");
        return false;
    }
    return engine::LinkOpener::open(storeLink_);
}

engine::Routine NativeAppReviewPresenter::OpenStoreLink(bool enableStoreLink) const {
    OpenStoreLinkNow(enableStoreLink);
    co_return;
}

engine::Routine NativeAppReviewPresenter::ShowNativeReviewPopup(bool, bool enableBackupStoreLink) const {
    return OpenStoreLink(enableBackupStoreLink);
}

bool NativeAppReviewPresenter::CanPresentNativePopupForCurrentAppVersion(bool checkForAvailability) {
    if (!checkForAvailability) return true;
    // With no version stored the empty default is compared, which differs from any non-empty
    // application version.
    return engine::Prefs::getString(c_nativePopupVersion, "") != SettingsManager::ApplicationVersion();
}

void NativeAppReviewPresenter::SetNativePopupPresentedVersion(const std::string& version) {
    engine::Prefs::setString(c_nativePopupVersion, version);
    engine::Prefs::save();
}

void NativeAppReviewPresenter::ShowNativeReviewPopupSamsung() const {
    if (!blank(storeLink_)) engine::LinkOpener::open(storeLink_);
}

void NativeAppReviewPresenter::ShowNativeReviewPopupHuawei() const {
    engine::Log::message("NativeAppReviewPresenter: no vendor review dialog on this platform");
}

} // namespace game
