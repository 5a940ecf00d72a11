#pragma once
// What both tab bars do to find their buttons: the `ButtonT` among the container's children,
// in hierarchy order, each button's click selecting its index.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Button.h"
#include "engine/node/Node.h"

#include <string>
#include <vector>

namespace game {

template <typename ButtonT, typename Select>
void CollectTabButtons(const std::string& owner, engine::Node* container, std::vector<engine::WeakRef<ButtonT>>& buttons,
                       engine::ConnectionList& taps, Select select) {
    if (!container) {
        engine::Log::error(owner + ": no tab buttons container");
        return;
    }
    for (auto& child : container->children()) {
        auto* b = child->getComponent<ButtonT>();
        if (!b) continue;
        const int index = static_cast<int>(buttons.size());
        buttons.emplace_back(b);
        if (auto* button = child->getComponent<engine::Button>()) taps += button->onClick.connect([select, index] { select(index); });
    }
}

} // namespace game
