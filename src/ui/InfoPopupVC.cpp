/*
 * Builds the notice and fills it in: BuildPrefab makes a panel with one label, Template wraps that
 * for the popup stack, and Setup puts in the text and the offset. Setup leaves showing to the
 * caller, while SetupNoInternetPopup also shows the popup.
 */
#include "ui/InfoPopupVC.h"

#include "engine/core/Log.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "settings/LocalizedText.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupsController.h"

namespace game {

using engine::Node;
using Look = GamePopupLook;

Node& InfoPopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<InfoPopupVC>(parent, "InfoPopup", {860, 300});
    auto* vc = f.root->getComponent<InfoPopupVC>();
    Node& body = *f.body;
    auto& g = body.addComponent<engine::VerticalLayoutGroup>();
    g.padding = {64, 64, 64, 72};
    g.childAlignment = engine::Alignment::MiddleCenter;
    g.childControlWidth = g.childControlHeight = true;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    // The fitter overrides the height of 300 given to the frame: the body becomes as high as the
    // text and the padding need. The width stays at 860.
    body.addComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    Node& message = body.addChild("Message");
    // The group does not force its children to expand, so this is what gives the text the full
    // width inside the padding.
    message.addComponent<engine::LayoutElement>().flexibleWidth = 1;
    auto& l = message.addComponent<engine::Label>();
    l.fontSize = 48;
    l.color = Look::kInk;
    l.lineSpacing = 1.1f;
    vc->messageLabel = &l;
    vc->panel = &body;
    return *f.root;
}

PopupTemplate InfoPopupVC::Template() {
    return PopupTemplate::Of<InfoPopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

InfoPopupVC* InfoPopupVC::Setup(const std::string& message, engine::Vec2 offset) {
    UpdateMessage(message);
    bubbleOffset = offset;
    SetupPopup(nullptr);
    return this;
}

void InfoPopupVC::UpdateMessage(const std::string& message) {
    // Only the text changes, so this also serves a popup already on screen; the body's fitter
    // takes care of the height.
    if (auto* l = messageLabel.get()) l->setText(message);
}

InfoPopupVC* InfoPopupVC::SetupNoInternetPopup(InfoPopupVC* infoPopupVC) {
    if (!infoPopupVC) {
        engine::Log::error("SetupNoInternetPopup: no information popup to set up");
        return nullptr;
    }
    infoPopupVC->Setup(LocalizedText::T(kNoInternetMessageKey), {0, 0})->SetHideOnBgTapEnabled(true);
    infoPopupVC->Show();
    return infoPopupVC;
}

} // namespace game
