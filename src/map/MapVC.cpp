/*
 * Runs the level map of one pack: it binds the buttons to their levels, assembles the background
 * and moves the marker and the scroll view. Setup comes first, because it fills the button list
 * that the marker and scroll methods index, level n at n - 1. It then starts LoadPiecesOfMap,
 * which waits for the pictures and hands the art elements to the finish callback. The marker's
 * place is kept as a level number, which MarkerButton turns into a button. Loads can outlast the
 * map, so their callbacks hold weak references or shared state.
 */
#include "map/MapVC.h"

#include "assets/AddressableAssetProvider.h"
#include "assets/SplittedImage.h"
#include "content/PackConfigData.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Layout.h"
#include "engine/node/Focusable.h"
#include "engine/node/Node.h"
#include "engine/node/ScrollRect.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "map/IAnimatedElement.h"
#include "map/LevelBtnVC.h"
#include "map/ZRBezierSpline.h"

#include <algorithm>
#include <string>

namespace game {

// Defined here, where AddressableAssetProvider is a complete type: the header only declares it,
// and the unique_ptr list could not be destroyed there.
MapVC::MapVC() = default;
MapVC::~MapVC() = default;

// Each load gets a provider of its own. The list holds pointers, so the returned reference stays
// valid when later calls make the list grow.
AddressableAssetProvider& MapVC::NewProvider() {
    providers_.push_back(std::make_unique<AddressableAssetProvider>());
    return *providers_.back();
}

void MapVC::onDestroy() {
    // The loads' holders live under the process-wide holders object: release them with the map,
    // or every visit would keep its pictures for the rest of the run.
    for (auto& p : providers_)
        if (engine::Node* holder = p->tempAddressableDataContainer()) holder->destroy();
    providers_.clear();
}

void MapVC::Setup(const PackConfigData& packConfigData, const InsertionOrderedMap<std::int32_t, LevelState>& levelStates,
                  std::function<void(int)> levelBtnTouchedCallback, SetupFinishCallback finishCallback) {
    canvasScaler = node().getComponentInParent<engine::CanvasScaler>();

    levelBtnVCs.clear();
    if (engine::Node* container = levelBtnsContainer.get())
        for (auto& child : container->children())
            if (auto* b = child->getComponent<LevelBtnVC>()) levelBtnVCs.emplace_back(b);

    const auto& arts = packConfigData.ArtConfigs();
    engine::Node* elementsParent = animatedElementsParent.get();
    if (!elementsParent || arts.size() != elementsParent->childCount())
        engine::Log::error("Animated elements not equal arts count");
    animatedElements.clear();
    if (elementsParent)
        for (auto& child : elementsParent->children())
            if (auto* e = child->getComponent<IAnimatedElement>()) {
                animatedElements.emplace_back(e);
                e->Hide();
            }

    for (const auto& [levelNumber, state] : levelStates) {
        const ArtConfig* art = nullptr;
        for (const auto& a : arts)
            if (a.LevelNumber() == levelNumber) {
                art = &a;
                break;
            }
        // Level 1 is index 0, and level 0 gives -1, which the range check rejects. Such a level is
        // logged and skipped; the rest are still set up.
        const int index = levelNumber - 1;
        LevelBtnVC* button = index >= 0 && index < static_cast<int>(levelBtnVCs.size()) ? levelBtnVCs[index].get() : nullptr;
        if (!button) {
            engine::Log::error("MapVC: the map has no button for level " + std::to_string(levelNumber));
            continue;
        }
        button->Setup(levelNumber, art ? LevelBtnType::Art : LevelBtnType::Default, state, levelBtnTouchedCallback);
        if (!art) continue;
        engine::WeakRef<MapVC> self(this);
        engine::WeakRef<LevelBtnVC> target(button);
        const int level = levelNumber;
        NewProvider().LoadAsset<engine::Sprite>(art->MiniImgAddress(),
                                                [self, target, level](std::shared_ptr<const engine::Sprite> sprite) {
                                                    MapVC* map = self.get();
                                                    if (!map) return;
                                                    if (LevelBtnVC* b = target.get()) b->TrySetArtImage(sprite);
                                                    map->levelNumberArtMiniImg[level] = std::move(sprite);
                                                });
    }

    setupFinishCallback = std::move(finishCallback);
    startRoutine(LoadPiecesOfMap(packConfigData.PieceOfMapAddresses()));
}

// The addresses are taken by value, so they live in the coroutine and not in the caller's
// configuration. An empty list skips the wait and builds no background, yet the callback still
// runs.
engine::Routine MapVC::LoadPiecesOfMap(std::vector<std::string> addresses) {
    const std::size_t count = addresses.size();
    // Each piece keeps its place in the list, whatever order the pictures arrive in.
    auto pieces = std::make_shared<std::vector<std::shared_ptr<const engine::Sprite>>>(count);
    // Shared with the callbacks, since a picture may arrive after the time limit, when this
    // routine has moved on or ended.
    auto arrived = std::make_shared<std::size_t>(0);
    for (std::size_t i = 0; i < count; ++i)
        NewProvider().LoadAsset<engine::Sprite>(addresses[i], [pieces, arrived, i](std::shared_ptr<const engine::Sprite> s) {
            // Counted only while the slot is empty, so a repeated delivery of a piece is not
            // counted twice.
            if (!(*pieces)[i]) ++*arrived;
            (*pieces)[i] = std::move(s);
        });

    float waited = 0;
    while (*arrived < count) {
        if (waited >= piecesTimeLimit) {
            engine::Log::error("MapVC: " + std::to_string(count - *arrived) + " of " + std::to_string(count) +
                               " map pieces did not arrive; the map opens without them");
            break;
        }
        co_await engine::nextFrame();
        waited += engine::time().deltaTime();
    }

    // Missing pieces are left out and the others close up: of four pieces with the second missing,
    // three rows remain. The scale comes from the first piece that is there.
    SplittedImage::Rows rows;
    float pixelsPerUnit = 1;
    for (auto& p : *pieces)
        if (p) {
            if (rows.empty()) pixelsPerUnit = p->pixelsPerUnit;
            rows.push_back({p});
        }
    if (engine::Node* parent = parentForSplittedBackgroundImage.get(); parent && !rows.empty())
        SplittedImage::Create("mapBackground", SplittedImage::ImageType::UI, bgImgPreferredSize.x, bgImgPiecesSize * pixelsPerUnit,
                              rows, *parent);
    backgroundAssembled_ = true;

    co_await engine::endOfFrame();
    if (setupFinishCallback) {
        // Called through a copy, so the function stays alive even if it replaces
        // setupFinishCallback while it runs.
        auto callback = setupFinishCallback;
        callback(animatedElements);
    }
}

LevelBtnVC* MapVC::MarkerButton() const {
    if (levelBtnVCs.empty()) return nullptr;
    // With 12 buttons, level 15 gives index 11 and level 0 gives index 0. The empty check above is
    // needed because std::clamp must not get an upper bound below the lower one.
    const int index = std::clamp(markerLevelNumber, 1, static_cast<int>(levelBtnVCs.size())) - 1;
    return levelBtnVCs[index].get();
}

void MapVC::ActivateCurrentMarkerImage(int levelNumber) {
    if (levelNumber <= 0 || levelNumber > static_cast<int>(levelBtnVCs.size()))
        engine::Log::error("Level button for level " + std::to_string(levelNumber) + " not exist");
    markerLevelNumber = levelNumber;
    // The keyboard starts on the marker's level.
    for (std::size_t i = 0; i < levelBtnVCs.size(); ++i)
        if (LevelBtnVC* b = levelBtnVCs[i].get())
            if (auto* f = b->node().getComponent<engine::Focusable>()) f->startHere = static_cast<int>(i) + 1 == levelNumber;
    if (LevelBtnVC* b = MarkerButton()) {
        // World positions below need this frame's rectangles.
        if (engine::Node* c = content.get()) engine::forceLayout(*c);
        b->ActivateCurrentMarkerImage();
    }
}

engine::Routine MapVC::PlayMarkerShowUpAnimation() {
    LevelBtnVC* b = MarkerButton();
    if (!b) co_return;
    engine::Routine hop = b->PlayMarkerShowUpAnimation();
    co_await std::move(hop);
}

void MapVC::ScrollToMarker() { ScrollToLevel(markerLevelNumber); }

void MapVC::ScrollToLevel(int levelNumber) {
    const int index = levelNumber - 1;
    if (index < 0 || index >= static_cast<int>(levelBtnVCs.size())) return;
    if (LevelBtnVC* b = levelBtnVCs[index].get()) ScrollToPosition(b->node().anchoredPosition());
}

float MapVC::ViewHeight() const {
    // The view the player sees; on a screen taller than the reference it is taller than the
    // reference height, and centring on the reference height would leave a gap at the top.
    if (engine::ScrollRect* s = scrollRect.get()) {
        engine::Node& view = s->viewport.get() ? *s->viewport.get() : s->node();
        const float h = view.ownRect().height;
        if (h > 0) return h;
    }
    // Reached without a scroll view or when its height is not positive; centring on a height of 0
    // would put the target at the bottom edge.
    if (engine::CanvasScaler* scaler = canvasScaler.get()) return scaler->referenceResolution.y;
    return 1920;
}

void MapVC::ScrollToPosition(engine::Vec2 targetPosition) {
    engine::Node* c = content.get();
    engine::Node* container = levelBtnsContainer.get();
    if (!c || !container) return;
    const float h = container->ownRect().height;
    const float r = ViewHeight();
    // A negative y moves the content down. In a map 7680 high seen through 1920, a button at 3000
    // gives 960 - 3000 = -2040; one at 300 gives 660, clamped to 0, the map's bottom; the lowest
    // value is -5760. For a map shorter than the view both limits are 0.
    float y = r * 0.5f - targetPosition.y;
    const float lowest = std::min(0.0f, -(h - r));
    y = std::clamp(y, lowest, 0.0f);
    c->setAnchoredPosition({c->anchoredPosition().x, y});
    // A fling still running would carry the view away from the new position.
    if (engine::ScrollRect* s = scrollRect.get()) s->StopMovement();
}

engine::Routine MapVC::MoveMarker() {
    engine::WeakRef<MapVC> self(this);
    co_await engine::seconds(0.5f);
    MapVC* map = self.get();
    if (!map) co_return;
    // The inner max keeps the clamp range valid without buttons. From the last of 12 buttons,
    // fromIndex is 11 and toIndex 12, which is logged and ends the move.
    const int fromIndex = std::clamp(map->markerLevelNumber, 1, std::max(1, static_cast<int>(map->levelBtnVCs.size()))) - 1;
    const int toIndex = fromIndex + 1;
    if (toIndex >= static_cast<int>(map->levelBtnVCs.size())) {
        engine::Log::error("MapVC: no level after " + std::to_string(fromIndex + 1) + " to move the marker to");
        co_return;
    }
    LevelBtnVC* from = map->levelBtnVCs[fromIndex].get();
    LevelBtnVC* to = map->levelBtnVCs[toIndex].get();
    engine::Node* marker = from ? from->MarkerImg() : nullptr;
    engine::Node* goal = to ? to->MarkerImg() : nullptr;
    engine::Node* container = map->levelBtnsContainer.get();
    if (!marker || !goal || !container) co_return;
    const float time = map->moveTime;

    // A straight, even move: the trail is scenery, the marker hops over it to the next level.
    engine::forceLayout(*container);
    // The old button's own marker image travels; the next button's image only lends its position.
    // Layout is forced first because world positions come from the rectangles.
    engine::tweens().to(*marker, engine::TweenProperty::WorldPosition, goal->worldPosition(), time).ease(engine::Ease::Linear);
    co_await engine::seconds(time);
}

engine::Routine MapVC::SmoothlyHideMarker() {
    engine::WeakRef<MapVC> self(this);
    co_await engine::seconds(0.5f);
    MapVC* map = self.get();
    if (!map) co_return;
    LevelBtnVC* b = map->MarkerButton();
    engine::Node* marker = b ? b->MarkerImg() : nullptr;
    // Copied before the second wait, so the map is not touched after it. Without a marker the wait
    // still runs.
    const float time = map->alphaTime;
    if (marker) engine::tweens().to(*marker, engine::TweenProperty::Alpha, 0.0f, time);
    co_await engine::seconds(time);
}

std::shared_ptr<const engine::Sprite> MapVC::GetArtImage(int levelNumber) const {
    auto it = levelNumberArtMiniImg.find(levelNumber);
    if (it != levelNumberArtMiniImg.end() && it->second) return it->second;
    engine::Log::error("Not exist art Image for level = " + std::to_string(levelNumber));
    // The map is ordered by level, so the fallback is the picture of the lowest level that has
    // one.
    for (auto& [level, sprite] : levelNumberArtMiniImg)
        if (sprite) return sprite;
    return nullptr;
}

} // namespace game
