#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "engine/node/Label.h"

#include <string>

namespace game {

// Diagnostic view: each frame, one line per manager that exists, telling whether it is
// initialised.
class DebugLoading : public engine::Behaviour {
public:
    engine::WeakRef<engine::Label> debugText;

    // The text of this frame, also when there is no text view.
    static std::string BuildText();

protected:
    void update() override;
};

} // namespace game
