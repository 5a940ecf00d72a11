/*
 * Keeps a scene's open popups in creation order and tracks those on their way out. Instantiate
 * appends a new popup to currentPopups; the will-hide event takes it out of there, and the
 * did-hide event takes it out of hidingPopups. Both lists hold weak references, so a popup
 * destroyed without hiding leaves an empty entry, which lookups skip and the next removal sweeps
 * away.
 */
#include "ui/PopupsController.h"

#include "app/DeviceEventsManager.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace game {
namespace {
bool contains(const std::vector<engine::WeakRef<BasePopupVC>>& list, const BasePopupVC* p) {
    return std::any_of(list.begin(), list.end(), [&](const auto& w) { return w.is(p); });
}
} // namespace

void PopupsController::onEnable() {
    // Starts from an empty list, so enabling again cannot connect a handler twice.
    listening_.clear();
    listening_ += BasePopupVC::PopupWillHideEvent().connect(engine::bindWeak(this, &PopupsController::OnPopupWillHide));
    listening_ += BasePopupVC::PopupDidHideEvent().connect(engine::bindWeak(this, &PopupsController::OnPopupDidHide));
    listening_ += DeviceEventsManager::HardwareBackBtnTappedEvent().connect(engine::bindWeak(this, &PopupsController::OnHardwareBackBtnTapped));
}

void PopupsController::onDisable() { listening_.clear(); }

BasePopupVC* PopupsController::Instantiate(const PopupTemplate& t) {
    engine::Node* parent = popupsParent.get();
    if (!parent) {
        engine::Log::error("PopupsController: popupsParent not set; popup not created");
        return nullptr;
    }
    engine::Node& root = t.Build(*parent);
    root.setAsLastSibling();
    auto* vc = root.getComponent<BasePopupVC>();
    if (!vc) {
        engine::Log::error("PopupsController: template " + t.ViewTypeName() + " built no popup view");
        // The nodes are already in the scene by now, so a tree without a popup view has to be
        // removed again.
        root.destroy();
        return nullptr;
    }
    currentPopups.emplace_back(vc);
    return vc;
}

std::vector<BasePopupVC*> PopupsController::CurrentPopups() const {
    std::vector<BasePopupVC*> out;
    for (auto& w : currentPopups)
        if (auto* p = w.get()) out.push_back(p);
    return out;
}

void PopupsController::HidePopup(BasePopupVC* popupVC) {
    // A popup already being hidden through here is left alone, so repeated calls start one hide.
    if (!popupVC || contains(hidingPopups, popupVC)) return;
    // Entered before Hide(), so that a did-hide event raised during that call finds the entry to
    // remove.
    hidingPopups.emplace_back(popupVC);
    popupVC->Hide();
}

void PopupsController::HideAllPopups() {
    // Walks a copy, because OnPopupWillHide erases from currentPopups while popups hide.
    for (BasePopupVC* p : CurrentPopups()) {
        engine::WeakRef<BasePopupVC> ref(p);
        if (ref) p->Hide();
    }
}

BasePopupVC* PopupsController::GetFrontPopupVC() const {
    // Searches from the newest back, so a dead entry at the end does not mask a living popup below
    // it.
    for (auto it = currentPopups.rbegin(); it != currentPopups.rend(); ++it)
        if (auto* p = it->get()) return p;
    return nullptr;
}

void PopupsController::HideFrontPopup() {
    if (BasePopupVC* p = GetFrontPopupVC()) p->Hide();
}

// Popups that died without hiding (their scene went, someone destroyed them) do not count.
bool PopupsController::HasOpenedPopup() const { return GetFrontPopupVC() != nullptr; }

bool PopupsController::HasHidingPopup() const {
    return std::any_of(hidingPopups.begin(), hidingPopups.end(), [](const auto& w) { return static_cast<bool>(w); });
}

void PopupsController::RemovePopup(BasePopupVC* popupVC) {
    // Also drops entries whose popup has died, whichever popup was asked for.
    std::erase_if(currentPopups, [&](const auto& w) { return !w || w.is(popupVC); });
}

void PopupsController::RemoveHidingPopup(BasePopupVC* popupVC) {
    std::erase_if(hidingPopups, [&](const auto& w) { return !w || w.is(popupVC); });
}

void PopupsController::OnHardwareBackBtnTapped() {
    BasePopupVC* front = GetFrontPopupVC();
    // Concerns the front popup alone: if it is animating or may not be closed, the key does
    // nothing and the popups beneath it stay open.
    if (front && !front->IsAnimating() && front->HideOnBgTapEnabled()) HidePopup(front);
}

} // namespace game
