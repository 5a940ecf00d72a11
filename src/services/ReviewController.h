#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <cstdint>
#include <functional>

namespace game {

class PopupsController;
class ReviewPopupVC;

// Decides when the game asks the player to rate it: from level firstLevelToShow of pack
// firstPackNumberToShow on, at the first eligible attempt and then every showEverylevelCount-th
// one, until the player has chosen to review. At most one attempt per controller (one per game
// scene). A "review" answer opens the game's store page.
class ReviewController : public engine::Behaviour {
public:
    static constexpr const char* k_reviewPopupAlreadyShown = "reviewPopupAlreadyShown";
    static constexpr const char* k_counterForNextShowingReviewPopup = "counterForNextShowingReviewPopup";

    engine::WeakRef<PopupsController> popupsController;
    std::int32_t firstPackNumberToShow = 1;
    std::int32_t firstLevelToShow = 4;
    std::int32_t showEverylevelCount = 10;

    // `shownCallback` (may be empty) gets true once a prompt was shown and has closed, false at
    // once when none is shown.
    void TryShowReviewPopup(std::int32_t currentPackNumber, std::int32_t currentLevelNumber,
                            std::function<void(bool)> shownCallback);
    bool IsAlreadyTryedToShowPopup() const { return isAlreadyTryedToShowPopup; }
    // The prompt made by this controller still exists.
    bool PopupStillOpen() const;

private:
    bool isAlreadyTryedToShowPopup = false;
    engine::WeakRef<ReviewPopupVC> reviewPopupVC;
};

} // namespace game
