#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <optional>

namespace engine {
class Node;
}

namespace game {
class Spinner;
}

namespace game::corelib {

// The shared library's busy indicator: a turning Spinner that pops in over a background that
// fades to its authored opacity and swallows touches when asked to. Put it on the indicator's
// root object; Show and Hide follow the game's ActivityIndicator (a second Show changes
// nothing; each Hide cancels the pending timeout).
class ActivityIndicator : public engine::Behaviour {
public:
    engine::WeakRef<engine::Node> backgroundImage;  // its Graphic's alpha fades
    float defaultTimeout = 30.0f;
    engine::WeakRef<Spinner> spinner;
    float showDuration = 0.5f;
    float hideDuration = 0.5f;

    void Show(bool blockTouches, float timeout);
    void Hide();
    void SetupDefaultState(bool blockTouches);
    bool IsShown() const { return shown_; }
    float Timeout() const { return timeout_; }
    // The background's alpha as authored (read on first use, before anything fades it).
    float InitialBgAlpha();

private:
    engine::Routine TimeoutRoutine(float seconds);
    void CancelAnimations();
    engine::Node* SpinnerNode() const;

    bool shown_ = false;
    bool bgShown_ = false;
    float timeout_ = 0.0f;
    std::optional<float> initialBgAlpha;
    engine::RoutineHandle timeoutWait_;
};

} // namespace game::corelib
