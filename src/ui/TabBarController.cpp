/*
 * Switches tab views and buttons together and fits the bar and the main view to the safe area.
 * Methods that use the buttons collect them first, so a tab can be selected before start() has
 * run. A selection shows the view, restyles the buttons, stores the index, rechecks the bar and
 * emits the signal last, so listeners see the finished state. The bottom inset stored by
 * AdjustSizes() is used again when the bar hides or returns.
 */
#include "ui/TabBarController.h"

#include "assets/ScreenHelper.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "ui/CoreTabBarButton.h"
#include "ui/RectOffsets.h"
#include "ui/TabButtons.h"

namespace game::corelib {

void TabBarController::CollectButtons() {
    if (collected_) return;
    // Set before collecting, because a second pass would append the same buttons again; a missing
    // container is therefore logged once and not retried.
    collected_ = true;
    CollectTabButtons("TabBarController " + node().name(), tabButtonsContainer.get(), tabButtons, taps_,
                      [this](int index) { SelectTabWithIndex(index); });
}

void TabBarController::start() {
    CollectButtons();
    if (!disableSizeAdjustments) AdjustSizes();
}

void TabBarController::AdjustSizes() {
    engine::Node* full = fullScreenRectTransform.get();
    if (!full) return;
    engine::SafeAreaInsets insets = ScreenHelper::SafeAreaInsetsInUnitsOf(*full);
    saLeft = insets.left;
    saRight = insets.right;
    saBottom = insets.bottom * bottomSafeAreaMultiplier;
    saTop = insets.top * topSafeAreaMultiplier;
    engine::Node& bar = node();
    if (barRespectsSideSafeArea) {
        SetOffsetMin(bar, {saLeft, OffsetMin(bar.rectValue()).y});
        SetOffsetMax(bar, {-saRight, OffsetMax(bar.rectValue()).y});
    }
    // This and the main view's offsets build on their current values, so a second run would apply
    // the insets twice. With a bottom inset of 34 and a multiplier of 0.5, sizeDelta.y goes from
    // 100 to 117.
    bar.rect().sizeDelta.y += saBottom;
    if (engine::Node* main = mainViewContainer.get()) {
        SetOffsetMin(*main, OffsetMin(main->rectValue()) + engine::Vec2{saLeft, saBottom});
        SetOffsetMax(*main, OffsetMax(main->rectValue()) - engine::Vec2{saRight, saTop});
    }
    for (auto& w : tabButtons)
        if (TabBarButton* b = w.get()) b->AdjustSafeAreaBy(saBottom);
}

engine::Node* TabBarController::GetTabView(int index) const {
    // With a shared view every index leads to view 0, even one that has no button.
    if (oneViewForAllTabs) index = 0;
    if (index < 0 || index >= static_cast<int>(tabViews.size())) return nullptr;
    return tabViews[static_cast<std::size_t>(index)].get();
}

TabBarButton* TabBarController::GetTabButton(int index) {
    CollectButtons();
    if (index < 0 || index >= static_cast<int>(tabButtons.size())) return nullptr;
    return tabButtons[static_cast<std::size_t>(index)].get();
}

void TabBarController::SelectTabWithIndex(int index) {
    CollectButtons();
    if (engine::Node* view = GetTabView(index)) {
        for (auto& w : tabViews)
            if (engine::Node* v = w.get()) v->setActive(false);
        view->setActive(true);
    }
    for (auto& w : tabButtons)
        if (TabBarButton* b = w.get(); b && b->node().activeSelf()) b->Deselect();
    if (TabBarButton* b = GetTabButton(index)) b->Select();
    // Outside the list GetTabButton() gives null, so an end tab has one neighbour. Selecting 2
    // passes false to button 1 and true to button 3.
    if (TabBarButton* left = GetTabButton(index - 1)) left->OnNeighbourSelected(false);
    if (TabBarButton* right = GetTabButton(index + 1)) right->OnNeighbourSelected(true);
    currentTabIndex = index;
    UpdateBarVisibility();
    TabViewDidSelected.emit(index);
}

void TabBarController::SetButtonTitleForIndex(int buttonIndex, const std::string& title) {
    if (TabBarButton* b = GetTabButton(buttonIndex)) b->SetLabelText(title);
}

void TabBarController::ShowButtonForIndex(int buttonIndex, bool show) {
    if (TabBarButton* b = GetTabButton(buttonIndex)) {
        b->node().setActive(show);
        UpdateBarVisibility();
    }
}

void TabBarController::HideAllButtons(bool hide) {
    CollectButtons();
    for (auto& w : tabButtons)
        if (TabBarButton* b = w.get()) b->node().setActive(!hide);
    UpdateBarVisibility();
}

int TabBarController::ActiveButtonsCount() {
    CollectButtons();
    int n = 0;
    // Counts by the button's own active flag, so hiding the bar does not change the result and the
    // bar can come back.
    for (auto& w : tabButtons)
        if (TabBarButton* b = w.get(); b && b->node().activeSelf()) ++n;
    return n;
}

void TabBarController::UpdateBarVisibility() {
    if (!hideBarWhenOneTab) return;
    const bool show = ActiveButtonsCount() >= 2;
    // The main view is moved by a relative step below, so only a real change may pass; hiding
    // twice would lower it twice.
    if (show == barShown_) return;
    engine::Node& bar = node();
    // The height is read just below, so the layout has to be up to date first.
    engine::forceLayout(bar);
    // The single view keeps clear of the unsafe bottom edge when asked to.
    float move = bar.ownRect().height - (singleViewRespectsBottomSafeArea ? saBottom : 0.0f);
    if (engine::Node* main = mainViewContainer.get()) {
        // With a bar height of 134, a bottom inset of 34 and the single view respecting it, the
        // step is 100: hiding takes min.y from 134 to 34, showing takes it back.
        engine::Vec2 min = OffsetMin(main->rectValue());
        SetOffsetMin(*main, {min.x, show ? min.y + move : min.y - move});
    }
    barShown_ = show;
    bar.setActive(show);
}

} // namespace game::corelib
