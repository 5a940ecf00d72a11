/*
 * Builds a debug popup with an ads switch, an embedded level tool and a live status text, and
 * reports switch changes to its opener. BuildPrefab assembles the nodes and connects the close
 * button and the switch; Setup then stores the callback and sets the switch from the current
 * settings. A change of the switch comes back through SwitchDidChangeState to
 * EnableAdsSwitchTapped, which logs it, plays a sound and runs the callback. This class reads the
 * ads setting but does not write it, so acting on the change is up to the callback.
 */
#include "ui/CheatPopupVC.h"

#include "app/DebugLoading.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "settings/LocalizedText.h"
#include "settings/SettingsManager.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/ImageSwitchControl.h"
#include "ui/PopupSound.h"
#include "ui/PopupsController.h"
#include "ui/SetCompleteLevelsCheatVC.h"

namespace game {

using engine::Node;
using Look = GamePopupLook;

Node& CheatPopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<CheatPopupVC>(parent, "CheatPopup", {900, 1160});
    auto* vc = f.root->getComponent<CheatPopupVC>();
    Node& body = *f.body;
    Look::Ribbon(body, LocalizedText::T("kDebugTitle"), 640);
    auto& close = Look::CloseButton(body);

    // The ads row: its name on the left, the switch on the right, on a recessed strip.
    Node& row = Look::Place(body, "AdsRow", {760, 150}, {0, 380});
    auto& strip = row.addComponent<engine::Image>();
    strip.sprite = "ui/panel_inset";
    strip.type = engine::Image::Type::Sliced;
    // The strip is decoration and stays out of hit testing; the switch's own image takes the taps.
    strip.raycastTarget = false;
    auto& name = Look::Text(row, "Name", LocalizedText::T("kDebugEnableAds"), 50, Look::kInk, {460, 90}, {-120, 2});
    name.align = engine::TextAlign::Left;
    name.wrap = false;

    // Placed from the row's right edge: the centre lies 120 in, so a switch 176 wide ends 32 short
    // of the edge.
    Node& sw = Look::Place(row, "AdsSwitch", {176, 100}, {-120, 0}, {1, 0.5f});
    auto& hit = sw.addComponent<engine::Image>();
    hit.color = engine::Color(1, 1, 1, 0);  // the tap area; the pictures below show the state
    sw.addComponent<engine::Button>().pressedScale = 0.95f;
    auto& on = Look::Picture(sw, "On", "settings/switch_on", {176, 100}, {0, 0});
    auto& off = Look::Picture(sw, "Off", "settings/switch_off", {176, 100}, {0, 0});
    off.node().addComponent<engine::CanvasGroup>();
    auto& control = sw.addComponent<ImageSwitchControl>();
    // The control needs both pictures before Setup calls SetOn on it.
    control.imageOn = &on.node();
    control.imageOff = &off.node();
    vc->enableAdsSC = &control;

    Node& divider = Look::Place(body, "Divider", {700, 6}, {0, 272});
    auto& line = divider.addComponent<engine::Image>();
    line.sprite = "ui/white";
    line.type = engine::Image::Type::Sliced;
    line.color = engine::Color::rgba8(232, 212, 190);
    line.raycastTarget = false;

    Node& tool = SetCompleteLevelsCheatVC::BuildView(body);
    tool.setAnchoredPosition({0, -30});
    // BuildView returns the node, so the component is fetched from it to give the popup a direct
    // handle on the tool.
    vc->setCompleteLevelsCheatVC = tool.getComponent<SetCompleteLevelsCheatVC>();

    // Which managers are up, refreshed every frame: a stuck start shows here.
    auto& loading = Look::Text(body, "DebugLoading", "", 28, Look::kSoftInk, {780, 190}, {0, -405});
    loading.align = engine::TextAlign::Left;
    loading.wrap = false;
    // The component sits on the label's own node, so the two are destroyed together.
    loading.node().addComponent<DebugLoading>().debugText = &loading;

    engine::WeakRef<CheatPopupVC> self(vc);
    vc->listeners_ += close.onClick.connect([self] {
        // Closing goes through PopupBgTapped, so this button works because Setup turns
        // hideOnBgTapEnabled on; with the flag off it would do nothing.
        if (auto* p = self.get()) p->PopupBgTapped();
    });
    vc->listeners_ += control.SwitchDidChangeState.connect([self](bool isOn, ImageSwitchControl& s) {
        if (auto* p = self.get()) p->EnableAdsSwitchTapped(isOn, s);
    });
    return *f.root;
}

PopupTemplate CheatPopupVC::Template() {
    return PopupTemplate::Of<CheatPopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

CheatPopupVC* CheatPopupVC::Setup(Callback switchTappedCallback) {
    SetupPopup(nullptr);
    SetHideOnBgTapEnabled(true);
    switchTappedCallback_ = std::move(switchTappedCallback);
    SettingsManager* settings = SettingsManager::Instance();
    // Without a settings manager the switch shows off, so the popup can still be opened when
    // start-up has not got that far.
    if (auto* s = enableAdsSC.get()) s->SetOn(settings && settings->EnableAds(), false);
    return this;
}

void CheatPopupVC::EnableAdsSwitchTapped(bool isOn, ImageSwitchControl& switchControl) {
    engine::Log::message(std::string("SettingsSC: EnableAdsSwitchTapped ") + (isOn ? "True" : "False"));
    PopupSound::Play(SoundNames::kButtonClick);
    if (switchTappedCallback_) {
        // The copy keeps the function alive if the callback runs Setup again and replaces the
        // stored one. It is given the kind of switch and the control itself, so it can tell what
        // changed and adjust the switch.
        auto cb = switchTappedCallback_;
        cb(SwitchType::EnableAds, switchControl);
    }
}

} // namespace game
