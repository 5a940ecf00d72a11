#pragma once
#include "engine/core/Math.h"

#include <string>

namespace engine {
class Image;
class Node;
} // namespace engine

namespace game {

class PopupsController;
class SceneFader;

// The frame the game's scenes are built in: the scaled canvas and the full-screen layers every
// scene has in some mix (background, popup stacks, touch blocker, fader). Scene controllers,
// benches and tests find these by name ("Canvas/Popups", "Canvas/Fader"), so the names a scene
// passes here are part of its interface. Builders only: each call adds its node as the last
// child of its parent (so call them in drawing order) and keeps no reference.
class SceneFrame {
public:
    // The game scene's cream: behind a level, and the colour of every scene's fader.
    static constexpr engine::Color kCream = engine::Color::rgba8(255, 243, 226);

    // The widest shape a scene's canvas takes (width / height, 10:16). A wider window
    // shows the portrait design whole in a centred column with the background filling the
    // sides, instead of squashing it into a strip a few hundred units tall.
    static constexpr float kMaxAspect = 0.625f;

    // A child of `root` with a Canvas scaled from the 1080 x 1920 portrait reference by width,
    // no wider than kMaxAspect.
    static engine::Node& Canvas(engine::Node& root, const std::string& name = "Canvas");

    // "Background": a full-screen picture, or a plain colour, that lets touches through.
    static engine::Image& Background(engine::Node& canvas, const std::string& sprite);
    static engine::Image& Background(engine::Node& canvas, engine::Color color);
    // "Background" showing a single picture of the built-in resources ("background" is
    // "Res/<class>/background.png") in the screen's class, swapped when a resize crosses a
    // class boundary (ResourseQualityPicker; brings up the SpritesManager when none lives).
    static engine::Image& PictureBackground(engine::Node& canvas, const std::string& picture);

    // A full-screen layer with its own popup stack on it; popups open inside the layer.
    static PopupsController& PopupLayer(engine::Node& canvas, const std::string& name);
    // The canvas's popup stack: the controller sits on the canvas itself (found as the canvas's
    // component) and its popups open in a full-screen "Popups" layer.
    static PopupsController& CanvasPopups(engine::Node& canvas);

    // A transparent full-screen image that swallows every touch while it is active.
    static engine::Node& BlockTouches(engine::Node& canvas, const std::string& name);

    // "Fader": a cream cover, opaque from the first frame, that stays until the scene controller
    // calls FadeIn() (once what it shows has arrived).
    static SceneFader& CoveringFader(engine::Node& canvas);
    // "Fader": a cream cover that starts fading in as soon as the scene is built.
    static SceneFader& FadingInFader(engine::Node& canvas);
};

} // namespace game
