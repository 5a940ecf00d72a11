#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "engine/node/TypedPrefab.h"
#include "ui/BasePopupVC.h"

#include <string>
#include <vector>

namespace game {

// A popup template: a prefab builder plus the view class it builds, so that Create<T>() can
// pick a template without building the others.
class PopupTemplate : public engine::TypedPrefab<PopupTemplate> {
public:
    const std::string& ViewTypeName() const { return TypeName(); }
};

// The popup stack of one scene. Popups open in creation order; the last open one is the front
// popup. The device back key closes the front popup when it may be closed and is not
// animating; scene controllers leave the back key alone while HasActivePopup().
// Listens to the popup events and the back key only while enabled.
class PopupsController : public engine::Behaviour {
public:
    // Popups are created as its last children (drawn above the earlier ones).
    engine::WeakRef<engine::Node> popupsParent;
    std::vector<PopupTemplate> commonPopups;
    std::vector<PopupTemplate> sceneSpecificPopups;

    // Builds the first template (common ones first, in list order) whose view is a T, under
    // popupsParent, and opens it. Null when no template matches (nothing logged) or the
    // template does not build a T (logged). The popup is valid until it is destroyed; keep a
    // WeakRef across frames.
    template <typename T>
    T* Create() {
        const PopupTemplate* t = PopupTemplate::FirstOf<T>(commonPopups, sceneSpecificPopups);
        return t ? dynamic_cast<T*>(Instantiate(*t)) : nullptr;
    }

    // First open popup (creation order) that is a T, or null.
    template <typename T>
    T* GetCurrentPopupVC() const {
        for (auto& w : currentPopups)
            if (auto* t = dynamic_cast<T*>(w.get())) return t;
        return nullptr;
    }

    // Open popups, oldest first (popups that died without hiding are left out).
    std::vector<BasePopupVC*> CurrentPopups() const;
    void HidePopup(BasePopupVC* popupVC);
    void HideAllPopups();
    void HideFrontPopup();
    BasePopupVC* GetFrontPopupVC() const;
    bool HasOpenedPopup() const;
    bool HasHidingPopup() const;
    bool HasActivePopup() const { return HasOpenedPopup() || HasHidingPopup(); }
    void RemovePopup(BasePopupVC* popupVC);
    void RemoveHidingPopup(BasePopupVC* popupVC);

    void OnPopupWillHide(BasePopupVC* popupVC) { RemovePopup(popupVC); }
    void OnPopupDidHide(BasePopupVC* popupVC) { RemoveHidingPopup(popupVC); }
    void OnHardwareBackBtnTapped();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    BasePopupVC* Instantiate(const PopupTemplate& t);

    std::vector<engine::WeakRef<BasePopupVC>> currentPopups;
    std::vector<engine::WeakRef<BasePopupVC>> hidingPopups;
    engine::ConnectionList listening_;
};

} // namespace game
