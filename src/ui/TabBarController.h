#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game::corelib {

class TabBarButton;

// The shared library's tab bar: like the game's TabBarVC, with more choices. It selects at once
// (no wait for the startup manager), keeps the main view container clear of the unsafe edges,
// can share one view between all tabs, and with hideBarWhenOneTab hides itself while fewer than
// two buttons are shown, giving its height to the main view. Buttons are the core TabBarButtons
// among tabButtonsContainer's children, found on first use.
class TabBarController : public engine::Behaviour {
public:
    // Scene values.
    engine::WeakRef<engine::Node> fullScreenRectTransform;
    engine::WeakRef<engine::Node> tabButtonsContainer;
    engine::WeakRef<engine::Node> mainViewContainer;
    std::vector<engine::WeakRef<engine::Node>> tabViews;
    float bottomSafeAreaMultiplier = 1.0f;
    float topSafeAreaMultiplier = 1.0f;
    bool oneViewForAllTabs = false;
    bool hideBarWhenOneTab = false;
    bool barRespectsSideSafeArea = false;
    bool singleViewRespectsBottomSafeArea = false;
    bool disableSizeAdjustments = false;

    engine::Signal<int> TabViewDidSelected;

    void SelectTabWithIndex(int index);
    engine::Node* GetTabView(int index) const;
    TabBarButton* GetTabButton(int index);
    void SetButtonTitleForIndex(int buttonIndex, const std::string& title);
    void ShowButtonForIndex(int buttonIndex, bool show);
    void HideAllButtons(bool hide);
    int ActiveButtonsCount();
    int CurrentTabIndex() const { return currentTabIndex; }
    bool BarIsShown() const { return barShown_; }

    float saLeft = 0, saRight = 0, saBottom = 0, saTop = 0;

protected:
    void start() override;

private:
    void CollectButtons();
    void AdjustSizes();
    void UpdateBarVisibility();

    std::vector<engine::WeakRef<TabBarButton>> tabButtons;
    engine::ConnectionList taps_;
    bool collected_ = false;
    int currentTabIndex = 0;
    bool barShown_ = true;
};

} // namespace game::corelib
