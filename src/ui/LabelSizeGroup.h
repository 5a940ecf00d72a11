#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <vector>

namespace engine {
class Label;
}

namespace game {

// Auto-sized labels of one role on one screen (the link buttons of a prompt, a popup's button
// column) shown at one size: the largest that fits every one of them, so a long translation
// shrinks its neighbours with it instead of standing out smaller. Refitted when a text, a
// rectangle or the player's text size changes; each label keeps its own authored size as the
// most it may grow back to.
class LabelSizeGroup : public engine::Behaviour {
public:
    // Adds a label (auto-sized, its fontSize the largest it may take). Valid while it lives.
    void Add(engine::Label& label);

    // The size the group gives its labels now; 0 before the first fit.
    float FittedSize() const { return fitted_; }

protected:
    void lateUpdate() override;

private:
    struct Member {
        engine::WeakRef<engine::Label> label;
        float authoredSize = 0;
        unsigned revision = ~0u;
        float width = -1, height = -1;
        bool active = false;
    };
    std::vector<Member> members_;
    float textScale_ = -1;
    float fitted_ = 0;
};

} // namespace game
