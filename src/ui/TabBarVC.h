#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <optional>
#include <vector>

namespace engine {
class Node;
}

namespace game {

class TabBarButton;

// The game's tab bar: the TabBarButtons among tabButtonsContainer's children (hierarchy order)
// select the tab views of the same index. When its scene starts it shifts itself out of the
// screen's unsafe edges (side offsets, and taller by the bottom inset), then waits for the
// startup manager; a tab asked for before that is selected once it is ready.
class TabBarVC : public engine::Behaviour {
public:
    // Scene values.
    engine::WeakRef<engine::Node> fullScreenRectTransform;  // covers the screen, canvas units
    engine::WeakRef<engine::Node> tabButtonsContainer;
    std::vector<engine::WeakRef<engine::Node>> tabViews;
    float bottomSafeAreaMultiplier = 1.0f;

    // Raised with the tab index; listeners connect with scoped holders owned by their component.
    engine::Signal<int> TabViewDidSelected;

    void SelectTabWithIndex(int index);
    std::optional<int> CurrentTabIndex() const { return currentTabIndex; }
    bool IsInitialized() const { return isInitialized; }
    // The buttons, in hierarchy order (found on first use). Valid during the current call.
    std::vector<TabBarButton*> TabButtons();

    float saLeft = 0, saRight = 0, saBottom = 0, saTop = 0;

protected:
    void start() override;

private:
    engine::Routine StartRoutine();
    void CollectButtons();
    void ApplySafeArea();
    void Select(int index);

    std::vector<engine::WeakRef<TabBarButton>> tabButtons;
    engine::ConnectionList taps_;
    bool collected_ = false;
    std::optional<int> currentTabIndex;
    std::optional<int> requestedTabIndex;
    bool isInitialized = false;
};

} // namespace game
