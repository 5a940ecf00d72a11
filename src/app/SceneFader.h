#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "engine/node/Image.h"

#include <functional>

namespace game {

// Covers the scene with a full-screen image whose opacity fades; only the opacity changes.
// Fade-in: from 1 (held there while the renderer readies the scene's pictures under it, a few
// drawn frames at most) down by deltaTime / fadeSpeed each frame until below 0, then the image is
// disabled so it stops blocking touches. Fade-out: the image is enabled and its opacity rises
// to 1 the same way; it stays up until the next scene replaces it.
class SceneFaderBase : public engine::Behaviour {
public:
    engine::WeakRef<engine::Image> fadeOutUIImage;
    float fadeSpeed = 0.8f;
    bool enableFadeIn = true;
    float initialAlpha = 0.0f;

    // `whenOpen` is called once the fade-in is over (not if a fade-out cuts it short).
    void FadeIn(std::function<void()> whenOpen = {});
    // Fades out, then calls `callback`.
    void FadeScene(std::function<void()> callback);
    bool fading() const;

protected:
    void onEnable() override;
    virtual bool waitsForSprite() const { return false; }

private:
    engine::Routine fadeInRoutine(std::function<void()> whenOpen);
    engine::Routine fadeOutRoutine(std::function<void()> callback);
    void setAlpha(float a);
    engine::RoutineHandle running_;
};

// The game's fader, used for every scene change. It can wait for its image's picture to
// arrive before fading out.
class SceneFader : public SceneFaderBase {
public:
    bool waitForSpriteInGraphicComponentIsNotNull = false;

protected:
    bool waitsForSprite() const override { return waitForSpriteInGraphicComponentIsNotNull; }
};

namespace corelib {
// The shared library's fader: same behaviour, never waits for a picture.
class SceneFader : public SceneFaderBase {};
} // namespace corelib

} // namespace game
