#include "app/SceneFader.h"

#include "engine/World.h"
#include "engine/render/UiRenderer.h"

namespace game {
namespace {
// The most frames a closed fader waits for the scene's pictures before it opens anyway.
constexpr int kMaxHoldFrames = 8;
} // namespace

void SceneFaderBase::onEnable() {
    if (enableFadeIn) {
        FadeIn();
    } else {
        setAlpha(initialAlpha);
    }
}

void SceneFaderBase::FadeIn(std::function<void()> whenOpen) {
    stopRoutine(running_);
    running_ = startRoutine(fadeInRoutine(std::move(whenOpen)));
}

void SceneFaderBase::FadeScene(std::function<void()> callback) {
    // A fade-out replaces a fade-in still running, so the two never fight over the opacity.
    stopRoutine(running_);
    running_ = startRoutine(fadeOutRoutine(std::move(callback)));
}

bool SceneFaderBase::fading() const { return engine::World::current().scheduler().running(running_); }

void SceneFaderBase::setAlpha(float a) {
    if (auto* img = fadeOutUIImage.get()) img->color.a = a;
}

engine::Routine SceneFaderBase::fadeInRoutine(std::function<void()> whenOpen) {
    engine::Image* img = fadeOutUIImage.get();
    if (!img) {
        if (whenOpen) whenOpen();
        co_return;
    }
    img->enabled = true;
    float alpha = 1.0f;
    setAlpha(alpha);
    // When frames are drawn, the closed fader first lets the renderer make the scene's pictures
    // ready under it (its first frame, and more while pages are still on their way), so the
    // frames of the fade do not stall on them.
    if (engine::UiRenderer::drawing()) {
        for (int i = 0; i < kMaxHoldFrames; ++i) {
            co_await engine::nextFrame();
            if (!engine::UiRenderer::preparingUnderCover()) break;
        }
    }
    while (alpha >= 0.0f) {
        alpha -= engine::time().deltaTime() / fadeSpeed;
        setAlpha(alpha < 0.0f ? 0.0f : alpha);
        co_await engine::nextFrame();
    }
    if (auto* i = fadeOutUIImage.get()) i->enabled = false;
    if (whenOpen) whenOpen();
}

engine::Routine SceneFaderBase::fadeOutRoutine(std::function<void()> callback) {
    if (auto* img = fadeOutUIImage.get()) {
        img->enabled = true;
        while (waitsForSprite() && fadeOutUIImage && !fadeOutUIImage->hasSprite()) co_await engine::nextFrame();
        float alpha = 0.0f;
        setAlpha(alpha);
        while (alpha < 1.0f) {
            alpha += engine::time().deltaTime() / fadeSpeed;
            setAlpha(alpha > 1.0f ? 1.0f : alpha);
            co_await engine::nextFrame();
        }
    }
    // Runs even without an image, so a scene change waiting on it still happens.
    if (callback) callback();
}

} // namespace game
