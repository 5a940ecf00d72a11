#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Label;
class Node;
} // namespace engine

namespace game {

class PopupTemplate;
class SparkleEffect;

// The reward for a completed pack: the finished pack's icon, an arrow to the next pack's, the
// hints for the level and for the pack ("+{0}" each) and the button that moves on. Reports
// the button through the callback and stays open: its caller hides it.
class PackCompletePopupVC : public BasePopupVC {
public:
    enum class ButtonType { Further = 0 };
    // The popup is alive during the call.
    using Callback = std::function<void(PackCompletePopupVC*, ButtonType)>;

    engine::WeakRef<SparkleEffect> sparklesAnimation;
    engine::WeakRef<SparkleEffect> confettiAnimation;  // started with the sparkles
    engine::WeakRef<engine::Image> completedPackImg;
    engine::WeakRef<engine::Image> nextPackImg;
    engine::WeakRef<engine::Label> forLevelHintsLabel;
    engine::WeakRef<engine::Label> forPackHintsLabel;
    engine::WeakRef<engine::Button> furtherBtn;
    float delayBeforeSparkleAnimation = 0.3f;
    Callback btnTappedCallback;

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // The two icons are loaded by address and replace the template's pictures when they
    // arrive (an empty address, or a picture that never comes, leaves the template's).
    PackCompletePopupVC* Setup(const std::string& completedPackIconAddress, const std::string& nextPackIconAddress,
                               int forLevelHintsCount, int forPackHintsCount, Callback callback);
    void UpdateLevelHintsCountView(int hintsCount);
    void UpdatePackHintsCountView(int hintsCount);

    // Bound to the template's button; reports once, and not once the popup is hiding.
    void FurtherBtnTapped();

private:
    engine::Routine SparklesRoutine();
    static void LoadIcon(engine::Image* image, const std::string& address);

    engine::ScopedConnection furtherTap_;
    bool furtherReported_ = false;
};

} // namespace game
