/*
 * Builds a one-button notice and puts it on a popup stack. Template passes Build to the stack, and
 * SetupNoInternetPopup asks the stack for an instance, runs Setup on it and then Show. Build
 * leaves the message label empty and the button unconnected, so Setup has to run before Show.
 */
#include "monetization/NoInternetPopupVC.h"

#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "monetization/PopupLook.h"
#include "settings/LocalizedText.h"
#include "ui/PopupPrefab.h"
#include "ui/PopupsController.h"

namespace game {

PopupTemplate NoInternetPopupVC::Template() { return PopupTemplate::Of<NoInternetPopupVC>(&NoInternetPopupVC::Build); }

engine::Node& NoInternetPopupVC::Build(engine::Node& parent) {
    PopupFrame f = PopupPrefab::BuildFrame(parent, "NoInternetPopup", {860, 640}, PopupPrefab::Motion::Scale);
    auto& vc = f.root->addComponent<NoInternetPopupVC>();
    PopupPrefab::Wire(vc, f, PopupPrefab::Motion::Scale);
    engine::Node& body = *f.body;

    // A signal badge: a teal disc with an exclamation mark.
    engine::Node& icon = PopupLook::Child(body, "Icon", {170, 170}, {0.5f, 1}, {0, -135});
    auto& ii = icon.addComponent<engine::Image>();
    ii.color = engine::Color::rgba8(64, 186, 172);
    ii.cornerRadius = 85;
    ii.raycastTarget = false;
    // A negative inset makes the ring larger than the disc: 170 + 2 * 14 = 198 units across, so
    // the radius of 99 below keeps it round.
    engine::Node& ring = PopupLook::Stretched(icon, "Ring", -14);
    ring.setAsFirstSibling();
    auto& ri = ring.addComponent<engine::Image>();
    ri.color = engine::Color::rgba8(64, 186, 172, 70);
    ri.cornerRadius = 99;
    ri.raycastTarget = false;
    PopupLook::Text(PopupLook::Stretched(icon, "Mark", 30), "!", 110, engine::Color(1, 1, 1, 1));

    engine::Node& message = PopupLook::Child(body, "Message", {740, 190}, {0.5f, 0.5f}, {0, -10});
    vc.messageLabel = &PopupLook::Text(message, "", 46, PopupLook::kInk);

    auto& ok = PopupLook::TextButton(body, "OkButton", LocalizedText::T("kOk"), true, {360, 140});
    // TextButton anchors at the parent's centre. Both anchors move to the bottom edge together,
    // because different ones would make the button stretch with the body.
    ok.node().rect().anchorMin = ok.node().rect().anchorMax = {0.5f, 0};
    ok.node().setAnchoredPosition({0, 110});
    return *f.root;
}

NoInternetPopupVC* NoInternetPopupVC::Setup() {
    // The text is looked up here and not in Build, so it is resolved each time a notice is set up.
    if (auto* l = messageLabel.get()) l->setText(LocalizedText::T("kNoInternetMessage"));
    SetupPopup({});
    SetHideOnBgTapEnabled(true);
    // The name must match the one given in Build; if the lookup finds nothing, the button stays
    // unconnected and no error is logged.
    if (auto* okNode = node().find("Body/OkButton"))
        if (auto* b = okNode->getComponent<engine::Button>()) {
            ok_ = b->onClick.connect(engine::bindWeak(this, &NoInternetPopupVC::Hide));
        }
    return this;
}

NoInternetPopupVC* NoInternetPopupVC::SetupNoInternetPopup(PopupsController& popups) {
    auto* notice = popups.Create<NoInternetPopupVC>();
    if (!notice) {
        engine::Log::error("NoInternetPopupVC: the popup stack has no notice template");
        return nullptr;
    }
    notice->Setup()->Show();
    return notice;
}

} // namespace game
