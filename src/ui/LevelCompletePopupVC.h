#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

#include <functional>

namespace engine {
class Button;
class Label;
class Node;
} // namespace engine

namespace game {

class PopupTemplate;
class SparkleEffect;

// The reward for a completed level: a gift in turning rays, the hints earned ("+{0}"), an
// offer to double them with a rewarded video, and the button that moves on. Reports each
// button through the callback and stays open: its caller hides it.
class LevelCompletePopupVC : public BasePopupVC {
public:
    enum class ButtonType { ShowRewardedAd, Further, ReviewWords };
    // The popup is alive during the call.
    using Callback = std::function<void(LevelCompletePopupVC*, ButtonType)>;

    engine::WeakRef<SparkleEffect> sparklesAnimation;
    engine::WeakRef<SparkleEffect> confettiAnimation;  // started with the sparkles
    engine::WeakRef<engine::Button> doubleHintsBtn;
    engine::WeakRef<engine::Button> furtherBtn;
    engine::WeakRef<engine::Button> reviewWordsBtn;  // "Words of this level", reported each time
    engine::WeakRef<engine::Label> hintsLabel;
    float delayBeforeSparkleAnimation = 0.3f;
    Callback btnTappedCallback;

    // The template: frame, view and animator, still to be set up.
    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // The offer button is shown exactly when a video is ready. Returns the popup.
    LevelCompletePopupVC* Setup(int hintsCount, bool adIsReadyForShow, Callback callback);
    // ShowRewardedAd hides the offer; other values change nothing.
    void DeactiveBtn(ButtonType buttonType);
    void UpdateHintsCountView(int hintsCount);

    // Bound to the template's buttons. Each reports at most once per popup (a second tap would
    // start a second video or pass the level twice) and nothing once the popup is hiding.
    void ShowRewardedAdBtnTapped();
    void FurtherBtnTapped();
    void ReviewWordsBtnTapped();

private:
    // Shows or hides the doubling offer and sizes the panel to what it holds.
    void ShowOffer(bool shown);
    engine::Routine SparklesRoutine();
    void Report(ButtonType type);

    engine::WeakRef<engine::Node> body_;
    engine::ScopedConnection doubleTap_;
    engine::ScopedConnection furtherTap_;
    engine::ScopedConnection reviewTap_;
    bool adReported_ = false;
    bool furtherReported_ = false;
};

} // namespace game
