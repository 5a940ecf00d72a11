#pragma once
#include "core/ProgressStates.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Label;
class Node;
struct Sprite;
} // namespace engine

namespace game {

enum class LevelBtnType { Default = 0, Art = 1 };

// One level's button on the map: its state's picture and label colour, a lock on a closed
// level, the art's mini picture on a completed art level, and the marker that stands on the
// current level and hops.
class LevelBtnVC : public engine::Behaviour {
public:
    // Scene values.
    engine::WeakRef<engine::Node> markerImg;  // child of the button until it is activated
    engine::WeakRef<engine::Label> levelLabel;
    engine::WeakRef<engine::Button> btn;
    engine::WeakRef<engine::Image> mainImage;
    engine::WeakRef<engine::Image> childImage;  // the lock or the art picture
    float defaultChildImgSize = 100;
    std::string closedImg, lockImg, openedImg, completedImg, currentMarkerImg;
    engine::Color closedColor{1, 1, 1, 1};
    engine::Color openedColor{1, 1, 1, 1};
    engine::Color completedColor{1, 1, 1, 1};
    float delayBeforeJump = 0.25f;
    float markerJumpPower = 56;
    float jumpTime = 0.6f;

    engine::Node* MarkerImg() const { return markerImg.get(); }
    int LevelNumber() const { return levelNumber; }
    LevelBtnType Type() const { return levelBtnType; }
    LevelState State() const { return levelState; }

    // Tappable (and numbered) exactly when the level is not Closed; a tap calls `callback`
    // with the level number. Called once.
    void Setup(int levelNumber, LevelBtnType levelBtnType, LevelState levelState,
               std::function<void(int)> levelBtnTouchedCallback);
    // A completed art level shows the art's picture in place of its number; others ignore it.
    void TrySetArtImage(const std::shared_ptr<const engine::Sprite>& sprite);
    // Fits the sprite into the child image; visibility unchanged.
    void SetChildImage(const std::shared_ptr<const engine::Sprite>& sprite);
    // The button becomes the current one: its marker moves to the button's parent (so it can
    // walk to the next button), keeping its place on screen, and is shown.
    void ActivateCurrentMarkerImage();
    // The marker's hop: up by markerJumpPower and back, jumpTime in all, after delayBeforeJump.
    engine::Routine PlayMarkerShowUpAnimation();

private:
    void FitChild(const std::string& spriteAddress, const std::shared_ptr<const engine::Sprite>& sprite);

    int levelNumber = 0;
    LevelBtnType levelBtnType = LevelBtnType::Default;
    LevelState levelState = LevelState::Closed;
    std::function<void(int)> callback_;
    engine::ScopedConnection tap_;
};

} // namespace game
