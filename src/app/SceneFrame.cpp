/*
 * Builds the canvas and full-screen layers that scenes are assembled from. Canvas() comes first,
 * and the other builders hang their nodes under the canvas it returns. Backgrounds, touch blockers
 * and faders also get a ScreenFill to cover the sides of a wide window, while popup layers stay
 * within the canvas column.
 */
#include "app/SceneFrame.h"

#include "app/SceneFader.h"
#include "assets/ResourseQualityPicker.h"
#include "engine/node/Build.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/node/ScreenFill.h"
#include "ui/PopupsController.h"

namespace game {
namespace {

// The fader changes opacity by deltaTime / fadeSpeed, so a full fade takes about 0.35 seconds.
constexpr float kFadeSpeed = 0.35f;

using engine::build::stretched;

// A full-screen layer that also reaches the window's sides beside a portrait column.
engine::Node& screenWide(engine::Node& canvas, const std::string& name) {
    engine::Node& n = stretched(canvas, name);
    n.addComponent<engine::ScreenFill>();
    return n;
}

engine::Image& background(engine::Node& canvas) {
    engine::Node& bg = screenWide(canvas, "Background");
    auto& image = bg.addComponent<engine::Image>();
    image.raycastTarget = false;
    return image;
}

} // namespace

engine::Node& SceneFrame::Canvas(engine::Node& root, const std::string& name) {
    engine::Node& canvas = root.addChild(name);
    canvas.addComponent<engine::Canvas>();
    auto& scaler = canvas.addComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0;
    // A 1920 x 1080 window gets a column 1080 * 0.625 = 675 pixels wide, hence a scale of 675 /
    // 1080 = 0.625 and a canvas 1728 units tall.
    canvas.getComponent<engine::Canvas>()->maxAspect = kMaxAspect;
    return canvas;
}

engine::Image& SceneFrame::Background(engine::Node& canvas, const std::string& sprite) {
    engine::Image& image = background(canvas);
    image.sprite = sprite;
    return image;
}

engine::Image& SceneFrame::PictureBackground(engine::Node& canvas, const std::string& picture) {
    engine::Image& image = background(canvas);
    ResourseQualityPicker::Show(image, picture);
    return image;
}

engine::Image& SceneFrame::Background(engine::Node& canvas, engine::Color color) {
    engine::Image& image = background(canvas);
    image.color = color;
    return image;
}

PopupsController& SceneFrame::PopupLayer(engine::Node& canvas, const std::string& name) {
    engine::Node& layer = stretched(canvas, name);
    auto& popups = layer.addComponent<PopupsController>();
    popups.popupsParent = &layer;
    return popups;
}

PopupsController& SceneFrame::CanvasPopups(engine::Node& canvas) {
    // The layer takes its place in the drawing order at this call, so anything added to the canvas
    // later is drawn over the popups.
    engine::Node& layer = stretched(canvas, "Popups");
    auto& popups = canvas.addComponent<PopupsController>();
    popups.popupsParent = &layer;
    return popups;
}

engine::Node& SceneFrame::BlockTouches(engine::Node& canvas, const std::string& name) {
    engine::Node& block = screenWide(canvas, name);
    // Zero alpha hides the image but leaves it a raycast target, unlike the background, which
    // switches that off.
    block.addComponent<engine::Image>().color = engine::Color(1, 1, 1, 0);
    return block;
}

SceneFader& SceneFrame::CoveringFader(engine::Node& canvas) {
    engine::Node& fade = screenWide(canvas, "Fader");
    auto& image = fade.addComponent<engine::Image>();
    image.color = kCream;
    auto& fader = fade.addComponent<SceneFader>();
    fader.fadeOutUIImage = &image;
    // With fade-in off, enabling the fader just applies initialAlpha, so the cover stays opaque
    // until FadeIn() is called.
    fader.enableFadeIn = false;
    fader.initialAlpha = 1.0f;
    fader.fadeSpeed = kFadeSpeed;
    return fader;
}

SceneFader& SceneFrame::FadingInFader(engine::Node& canvas) {
    // The fader starts on enable, so its node comes on only once the image is set.
    engine::Node& fade = screenWide(canvas, "Fader");
    fade.setActive(false);
    auto& image = fade.addComponent<engine::Image>();
    image.color = kCream;
    auto& fader = fade.addComponent<SceneFader>();
    // Without an image the fade-in routine ends at once and the cream cover would stay up, so this
    // must be set before the node is activated.
    fader.fadeOutUIImage = &image;
    fader.fadeSpeed = kFadeSpeed;
    fade.setActive(true);
    return fader;
}

} // namespace game
