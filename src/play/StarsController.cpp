/*
 * Opens stars as the board's percentage of guessed words reaches their thresholds. Init must run
 * first, since it builds the star list and quietly opens what is already earned; TryOpenStar then
 * repeats the same pass with animation and a callback. Both go through OpenStars, which never
 * closes a star.
 */
#include "play/StarsController.h"

#include "board/GameController.h"
#include "engine/core/Log.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

namespace game {

void StarsController::Star::OpenIfNotOpened(bool animated) {
    if (isOpened) return;
    // Set before the picture is looked up, so a star whose image is gone still counts as opened.
    isOpened = true;
    engine::Image* img = image.get();
    if (!img) return;
    img->color = openedColor;
    if (animated) {
        engine::Node& n = img->node();
        // Ends tweens still attached to the node, so that none of them competes with the new scale
        // animation.
        engine::tweens().kill(n, engine::TweenEnd::Drop);
        n.setLocalScale(1.45f);
        engine::tweens().to(n, engine::TweenProperty::LocalScale, engine::Vec3{1, 1, 1}, 0.45f).ease(engine::Ease::OutBack);
    }
}

void StarsController::Init(const std::vector<std::int32_t>& percents) {
    if (starsImages.size() != percents.size()) engine::Log::error("Stars count != percentsForOpenStars.Count");
    percentsForOpenStars = percents;
    stars.clear();
    for (auto& image : starsImages) stars.emplace_back(image, openedStarColor);
    // The empty callback keeps stars restored at level start from being reported as newly earned.
    OpenStars(false, {});
}

void StarsController::TryOpenStar(const std::function<void(std::int32_t)>& callback) { OpenStars(true, callback); }

void StarsController::OpenStars(bool animated, const std::function<void(std::int32_t)>& callback) {
    GameController* board = gameController.get();
    if (!board) return;
    const std::int32_t before = OpenedStarsCount();
    const std::int32_t percent = board->GetGuessedWordsPercent();
    for (std::size_t i = 0; i < percentsForOpenStars.size() && i < stars.size(); ++i) {
        // Skips rather than stops, so thresholds need not ascend. With thresholds 30, 60 and 100
        // and a percentage of 65, the first two stars open in one pass and the callback runs once
        // with 2.
        if (percent < percentsForOpenStars[i] || stars[i].IsOpened()) continue;
        if (!openedStarSprite.empty())
            if (engine::Image* img = starsImages[i].get()) img->sprite = openedStarSprite;
        stars[i].OpenIfNotOpened(animated);
    }
    const std::int32_t after = OpenedStarsCount();
    if (callback && after > before) callback(after);
}

std::int32_t StarsController::OpenedStarsCount() const {
    std::int32_t n = 0;
    for (auto& s : stars)
        if (s.IsOpened()) ++n;
    return n;
}

} // namespace game
