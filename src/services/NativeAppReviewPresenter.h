#pragma once
#include "engine/routine/Routine.h"

#include <string>

namespace game {

// Puts the store's review page in front of the player: every way the game sends a player to
// rate it goes through here. This platform has no in-app review sheet, so the native forms
// open the store link. Main thread.
class NativeAppReviewPresenter {
public:
    static constexpr const char* c_nativePopupVersion = "c_nativePopupVersion";

    explicit NativeAppReviewPresenter(std::string storeLink) : storeLink_(std::move(storeLink)) {}

    // Opens the link when `enableStoreLink` and the link is not blank; true when it was handed
    // to the opener. OpenStoreLink is the same as a one-step routine.
    bool OpenStoreLinkNow(bool enableStoreLink) const;
    engine::Routine OpenStoreLink(bool enableStoreLink) const;
    engine::Routine ShowNativeReviewPopup(bool checkForAvailability, bool enableBackupStoreLink) const;
    // True without the check; with it, when the version stored under "c_nativePopupVersion"
    // is not the application's.
    static bool CanPresentNativePopupForCurrentAppVersion(bool checkForAvailability);
    static void SetNativePopupPresentedVersion(const std::string& version);
    void ShowNativeReviewPopupSamsung() const;
    // The vendor's review dialog lives in an Android helper class; where there is none (here)
    // the call does nothing, as a failed call would.
    void ShowNativeReviewPopupHuawei() const;

    const std::string& StoreLink() const { return storeLink_; }

private:
    std::string storeLink_;
};

} // namespace game
