#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "progress/ProgressRecords.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class CanvasScaler;
class Node;
class ScrollRect;
struct Sprite;
} // namespace engine

namespace game {

class AddressableAssetProvider;
class IAnimatedElement;
class LevelBtnVC;
class PackConfigData;
class ZRBezierSpline;

// The map of one pack, the root of its map resource: a tall picture assembled from the pack's
// pieces, the level buttons standing on its trail, the art elements and the marker.
//
// Lifetime: the pictures it loads are held until the map is destroyed (the scene unloads),
// then released.
class MapVC : public engine::Behaviour {
public:
    using AnimatedElements = std::vector<engine::WeakRef<IAnimatedElement>>;
    using SetupFinishCallback = std::function<void(const AnimatedElements&)>;

    MapVC();
    ~MapVC() override;

    // Resource values.
    engine::WeakRef<engine::Node> parentForSplittedBackgroundImage;
    engine::Vec2 bgImgPreferredSize{1080, 7680};  // only x is used
    float bgImgPiecesSize = 1080;                 // a piece's width in reference pixels
    engine::WeakRef<engine::Node> animatedElementsParent;  // children: the art elements, in artConfigs order
    engine::WeakRef<engine::Node> levelBtnsContainer;      // child i: the button of level i + 1
    engine::WeakRef<engine::Node> content;                 // the scroll view's content
    engine::WeakRef<engine::ScrollRect> scrollRect;
    float moveTime = 1.0f;
    float alphaTime = 1.0f;
    // The trail the buttons stand on (on levelBtnsContainer) and each button's distance along
    // it: the marker walks the trail. Without them it moves in a straight line.
    engine::WeakRef<ZRBezierSpline> trail;
    std::vector<float> levelDistances;
    // Pieces still missing after this long are given up (reported), so that the map opens
    // with what arrived instead of staying covered for good.
    float piecesTimeLimit = 10.0f;

    const std::vector<engine::WeakRef<LevelBtnVC>>& LevelBtnVCs() const { return levelBtnVCs; }
    int MarkerLevelNumber() const { return markerLevelNumber; }

    // Sets the buttons up from `levelStates` (key order), hides the art elements, requests the
    // art mini pictures and starts assembling the background; `finishCallback` gets the art
    // elements once the background is in place (frames later).
    void Setup(const PackConfigData& packConfigData, const InsertionOrderedMap<std::int32_t, LevelState>& levelStates,
               std::function<void(int)> levelBtnTouchedCallback, SetupFinishCallback finishCallback);
    // The marker stands on this level's button (the nearest one when there is no such button).
    void ActivateCurrentMarkerImage(int levelNumber);
    engine::Routine PlayMarkerShowUpAnimation();
    void ScrollToMarker();
    void ScrollToLevel(int levelNumber);
    // Jumps the content so that `targetPosition` (in the buttons' container: x from its middle,
    // y from its bottom) is in the middle of the view, without leaving the map.
    void ScrollToPosition(engine::Vec2 targetPosition);
    // The marker walks from its level to the next one over moveTime (markerLevelNumber stays).
    engine::Routine MoveMarker();
    engine::Routine SmoothlyHideMarker();
    // The stored mini picture of an art level, else (logged) the first stored one, else null.
    std::shared_ptr<const engine::Sprite> GetArtImage(int levelNumber) const;

    // The button that carries the marker, clamped into the buttons; null without buttons.
    LevelBtnVC* MarkerButton() const;
    bool BackgroundAssembled() const { return backgroundAssembled_; }

protected:
    void onDestroy() override;

private:
    engine::Routine LoadPiecesOfMap(std::vector<std::string> addresses);
    AddressableAssetProvider& NewProvider();
    float ViewHeight() const;

    std::vector<engine::WeakRef<LevelBtnVC>> levelBtnVCs;
    AnimatedElements animatedElements;
    engine::WeakRef<engine::CanvasScaler> canvasScaler;
    int markerLevelNumber = 1;
    SetupFinishCallback setupFinishCallback;
    std::map<int, std::shared_ptr<const engine::Sprite>> levelNumberArtMiniImg;
    std::vector<std::unique_ptr<AddressableAssetProvider>> providers_;
    bool backgroundAssembled_ = false;
};

} // namespace game
