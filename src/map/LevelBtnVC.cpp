/*
 * Gives one map button the look and tap handling that fit its level's state. Setup has to come
 * first, since it stores the type and state that TrySetArtImage checks later. The lock and the art
 * picture share one child image, whose picture is set through FitChild. The marker is handled
 * apart from this: one method moves it out of the button, another makes it hop from wherever it
 * then stands. Scene references are weak and checked before use, so an absent object only drops
 * its own part of the result.
 */
#include "map/LevelBtnVC.h"

#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/tween/Tween.h"
#include "map/MapImageHelper.h"

#include <string>

namespace game {

void LevelBtnVC::Setup(int number, LevelBtnType type, LevelState state, std::function<void(int)> levelBtnTouchedCallback) {
    levelNumber = number;
    levelBtnType = type;
    levelState = state;
    callback_ = std::move(levelBtnTouchedCallback);

    const bool open = state != LevelState::Closed;
    if (engine::Button* b = btn.get()) b->interactable = open;
    engine::Label* label = levelLabel.get();
    if (label) {
        label->setText(std::to_string(number));
        label->node().setActive(open);
    }
    engine::Image* main = mainImage.get();
    switch (state) {
    case LevelState::Completed:
        if (main) main->sprite = completedImg;
        if (label) label->color = completedColor;
        break;
    case LevelState::Opened:
        if (main) main->sprite = openedImg;
        if (label) label->color = openedColor;
        break;
    case LevelState::Closed:
        if (main) main->sprite = closedImg;
        if (label) label->color = closedColor;
        if (engine::Image* child = childImage.get()) {
            FitChild(lockImg, nullptr);
            child->node().setActive(true);
        }
        break;
    }

    // Comes before the null check, so an earlier connection ends even if there is no button to
    // connect to.
    tap_.disconnect();
    if (engine::Button* b = btn.get()) {
        engine::WeakRef<LevelBtnVC> self(this);
        tap_ = b->onClick.connect([self] {
            LevelBtnVC* v = self.get();
            if (v && v->callback_) v->callback_(v->levelNumber);
        });
    }
}

// A given sprite wins; otherwise the address is looked up in the registry. Without a child image
// nothing happens.
void LevelBtnVC::FitChild(const std::string& spriteAddress, const std::shared_ptr<const engine::Sprite>& sprite) {
    engine::Image* child = childImage.get();
    if (!child) return;
    std::shared_ptr<const engine::Sprite> s = sprite;
    if (!s && !spriteAddress.empty()) s = engine::SpriteRegistry::shared().find(spriteAddress).sprite;
    if (s) {
        MapImageHelper::ResizeRectTransformWithTextureProportions(*child, s, defaultChildImgSize);
    } else {
        // The picture has not come yet: show it square until it does.
        child->sprite = spriteAddress;
        child->node().setSize({defaultChildImgSize, defaultChildImgSize});
    }
}

void LevelBtnVC::TrySetArtImage(const std::shared_ptr<const engine::Sprite>& sprite) {
    // The lock uses the same child image, so a level that is not completed must not get past this
    // check.
    if (levelBtnType != LevelBtnType::Art || levelState != LevelState::Completed || !sprite) return;
    FitChild(sprite->address, sprite);
    if (engine::Image* child = childImage.get()) child->node().setActive(true);
    if (engine::Label* label = levelLabel.get()) label->node().setActive(false);
}

void LevelBtnVC::SetChildImage(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (!sprite) return;
    FitChild(sprite->address, sprite);
}

void LevelBtnVC::ActivateCurrentMarkerImage() {
    if (engine::Image* main = mainImage.get()) main->sprite = currentMarkerImg;
    if (engine::Label* label = levelLabel.get()) label->color = openedColor;
    engine::Node* marker = markerImg.get();
    engine::Node* parent = node().parent();
    if (!marker || !parent) return;
    if (marker->parent() != parent) {
        // Read before the parent changes and written back after it, because the marker's local
        // position is relative to its parent.
        const engine::Vec2 at = marker->worldPosition();
        marker->setParent(*parent);
        marker->setWorldPosition(at);
    }
    marker->setActive(true);
}

engine::Routine LevelBtnVC::PlayMarkerShowUpAnimation() {
    // What is needed from the button is copied before the first wait; after it only the weakly
    // held marker is used, and it is checked again after each wait.
    engine::WeakRef<engine::Node> marker = markerImg;
    engine::Node* m = marker.get();
    if (!m) co_return;
    const engine::Vec2 rest = m->anchoredPosition();
    const float up = markerJumpPower;
    // With the default 0.6 each half takes 0.3 s, so the hop ends about 0.85 s after the start
    // (0.25 + 0.3 + 0.3).
    const float half = jumpTime * 0.5f;
    co_await engine::seconds(delayBeforeJump);
    if (!(m = marker.get())) co_return;
    engine::tweens().to(*m, engine::TweenProperty::AnchoredPosition, engine::Vec2{rest.x, rest.y + up}, half).ease(engine::Ease::OutSine);
    co_await engine::seconds(half);
    if (!(m = marker.get())) co_return;
    engine::tweens().to(*m, engine::TweenProperty::AnchoredPosition, rest, half).ease(engine::Ease::InSine);
    co_await engine::seconds(half);
}

} // namespace game
