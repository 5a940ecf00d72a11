#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "progress/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game {

class NativeAppReviewPresenter;
class PopupsController;

// A general review prompt for the shared library: once per major application version, the
// store page after `firstPresentationThresholdLevels` attempts, and the derived class's own
// prompt when `reviewThresholdDays` have passed since the last one. The derived class shows
// that prompt and calls ReviewBtnTapped or NoThanksBtnTapped with the answer.
class BaseReviewController : public engine::Behaviour {
public:
    static constexpr const char* c_reviewAskedAppVersion = "c_reviewAskedAppVersion";
    static constexpr const char* c_firstReviewShowTries = "c_firstReviewShowTries";
    static constexpr const char* c_firstPresentationHappened = "c_firstPresentationHappened";
    static constexpr const char* c_dayCounterBegan = "c_dayCounterBegan";

    BaseReviewController();
    ~BaseReviewController() override;

    void Setup(engine::WeakRef<PopupsController> popupsController, double reviewThresholdDays,
               std::int32_t firstPresentationThresholdLevels, std::string nativeStoreReviewLink);

    // True when the store page or the derived prompt was put in front of the player.
    bool TryShowReviewPopup();
    void ReviewBtnTapped();
    void NoThanksBtnTapped();
    void ShowNativeReviewPopupOrOpenReviewLink(bool checkForAvailability, bool enableBackupStoreLink);

    // The clock (tests set their own).
    std::function<DateTime()> nowSource = [] { return DateTime::Now(); };
    // The application version compared with the stored one (tests set their own).
    std::function<std::string()> appVersionSource;

protected:
    virtual void ShowCustomReviewPopup() = 0;
    PopupsController* Popups() const { return popupsController_.get(); }

private:
    bool FirstPresentationThresholdReached();
    bool DayThresholdReached();
    std::string AppVersion() const;
    void StoreVersionAndDate();

    engine::WeakRef<PopupsController> popupsController_;
    double reviewThresholdDays_ = 0;
    std::int32_t firstPresentationThresholdLevels_ = 0;
    std::unique_ptr<NativeAppReviewPresenter> presenter_;
};

} // namespace game
