#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace game {

class GameController;

// The level's stars: star i opens once the share of guessed words reaches
// percentsForOpenStars[i]. Not stored: recomputed from the board whenever the level opens.
class StarsController : public engine::Behaviour {
public:
    class Star {
    public:
        Star(engine::WeakRef<engine::Image> image, engine::Color openedColor) : image(image), openedColor(openedColor) {}
        bool IsOpened() const { return isOpened; }
        // An opened star stays as it is; otherwise it opens and its picture takes openedColor.
        // `animated` asks for the small pop of a star earned in play (none at level start).
        void OpenIfNotOpened(bool animated);

    private:
        engine::WeakRef<engine::Image> image;
        bool isOpened = false;
        engine::Color openedColor;
    };

    // Scene values.
    engine::WeakRef<GameController> gameController;
    std::vector<engine::WeakRef<engine::Image>> starsImages;  // in star order
    engine::Color openedStarColor{1, 1, 1, 1};
    std::string openedStarSprite;  // the picture of an opened star; empty keeps the picture

    // One star per picture, then opens the stars already earned (a level opened again shows
    // them). A number of pictures other than the number of percentages is an error of the
    // scene or the configuration: logged, and only the stars that have both are used.
    void Init(const std::vector<std::int32_t>& percentsForOpenStars);
    // Opens every star whose percentage is reached; `starsCountOpenedCallback` (may be empty)
    // receives the new number of opened stars when it grew.
    void TryOpenStar(const std::function<void(std::int32_t)>& starsCountOpenedCallback);

    std::int32_t OpenedStarsCount() const;
    const std::vector<Star>& Stars() const { return stars; }

private:
    void OpenStars(bool animated, const std::function<void(std::int32_t)>& callback);

    std::vector<Star> stars;
    std::vector<std::int32_t> percentsForOpenStars;
};

} // namespace game
