/*
 * Fits the bar to the safe area, then holds selections back until the startup manager is ready.
 * Before that SelectTabWithIndex() only remembers an index, which StartRoutine() replays;
 * afterwards it goes straight to Select(). There the view changes first, then the shadings and the
 * stored index, and the signal comes last, so listeners already read the new tab.
 */
#include "ui/TabBarVC.h"

#include "app/StartupManager.h"
#include "assets/ScreenHelper.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Node.h"
#include "ui/RectOffsets.h"
#include "ui/TabButtons.h"
#include "ui/TabBarButton.h"

namespace game {

void TabBarVC::CollectButtons() {
    if (collected_) return;
    collected_ = true;
    CollectTabButtons("TabBarVC " + node().name(), tabButtonsContainer.get(), tabButtons, taps_,
                      [this](int index) { SelectTabWithIndex(index); });
}

// Buttons that no longer exist are dropped, so a position in this list can differ from the tab
// index.
std::vector<TabBarButton*> TabBarVC::TabButtons() {
    CollectButtons();
    std::vector<TabBarButton*> out;
    for (auto& w : tabButtons)
        if (TabBarButton* b = w.get()) out.push_back(b);
    return out;
}

void TabBarVC::start() {
    CollectButtons();
    startRoutine(StartRoutine());
}

void TabBarVC::ApplySafeArea() {
    engine::Node* full = fullScreenRectTransform.get();
    if (!full) return;
    engine::SafeAreaInsets insets = ScreenHelper::SafeAreaInsetsInUnitsOf(*full);
    saLeft = insets.left;
    saRight = insets.right;
    saTop = insets.top;
    saBottom = insets.bottom * bottomSafeAreaMultiplier;
    engine::Node& bar = node();
    SetOffsetMin(bar, {saLeft, OffsetMin(bar.rectValue()).y});
    SetOffsetMax(bar, {-saRight, OffsetMax(bar.rectValue()).y});
    // The side offsets above are set outright, but the height is added to, so a second run would
    // grow the bar again.
    bar.rect().sizeDelta.y += saBottom;
    for (TabBarButton* b : TabButtons()) b->CorrectBySafeArea(saBottom);
}

engine::Routine TabBarVC::StartRoutine() {
    ApplySafeArea();
    engine::Routine ready = StartupManager::WaitForInstanceCreatedAndInitialized();
    co_await std::move(ready);
    // Set before the replay, so a selection made by a listener during it is carried out at once
    // instead of being stored.
    isInitialized = true;
    if (requestedTabIndex) Select(*requestedTabIndex);
}

void TabBarVC::SelectTabWithIndex(int index) {
    if (!isInitialized) {
        // A later request replaces an earlier one: asking for 0 and then 2 selects only 2.
        requestedTabIndex = index;
        return;
    }
    Select(index);
}

void TabBarVC::Select(int index) {
    engine::Node* view = index >= 0 && index < static_cast<int>(tabViews.size()) ? tabViews[index].get() : nullptr;
    // Checked before anything changes, so a bad index or a vanished view leaves the current tab,
    // the shadings and the signal untouched.
    if (!view) {
        engine::Log::error("Can't find tab view for index: " + std::to_string(index));
        return;
    }
    engine::Log::message("Switch tab to " + view->name());
    for (auto& w : tabViews)
        if (engine::Node* v = w.get()) v->setActive(false);
    view->setActive(true);
    CollectButtons();
    // Walks the raw list, where a vanished button keeps its slot, so i stays the tab index.
    for (int i = 0; i < static_cast<int>(tabButtons.size()); ++i) {
        TabBarButton* b = tabButtons[i].get();
        if (!b) continue;
        // Selecting 1 of four tabs gives Left to button 0, none to 1, Right to 2 and Mid to 3.
        if (i == index) b->DeactiveAllShadingsImgs();
        else if (i == index - 1) b->SetActiveShadingImageType(ShadingImageType::Left, true);
        else if (i == index + 1) b->SetActiveShadingImageType(ShadingImageType::Right, true);
        else b->SetActiveShadingImageType(ShadingImageType::Mid, true);
    }
    currentTabIndex = index;
    TabViewDidSelected.emit(index);
}

} // namespace game
