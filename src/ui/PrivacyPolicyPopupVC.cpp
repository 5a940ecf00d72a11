#include "ui/PrivacyPolicyPopupVC.h"

#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/platform/LinkOpener.h"
#include "settings/LocalizedText.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupSound.h"
#include "ui/PopupsController.h"

namespace game {

using engine::Node;
using Look = GamePopupLook;

namespace {
constexpr engine::Color kLinkTeal = engine::Color::rgba8(42, 165, 149);
} // namespace

Node& PrivacyPolicyPopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<PrivacyPolicyPopupVC>(parent, "PrivacyPolicyPopup", {900, 1290});
    auto* vc = f.root->getComponent<PrivacyPolicyPopupVC>();
    Node& body = *f.body;

    Look::Ribbon(body, LocalizedText::T("kPrivacyTitle"), 640);
    Look::Rays(body, {440, 440}, {0, 350});
    Look::Picture(body, "Shield", "settings/shield", {250, 250}, {0, 350});
    auto& message = Look::Text(body, "Message", LocalizedText::T("kPrivacyMessage"), 46, Look::kInk, {760, 250}, {0, 100});
    message.lineSpacing = 1.12f;

    // The two documents one above the other (their names are long in some languages), then
    // the answer.
    auto& policy = Look::PillButton(body, "PolicyButton", LocalizedText::T("kPrivacyPolicy"), Look::ButtonStyle::Tinted,
                                    {780, 116}, "settings/icon_document", kLinkTeal);
    policy.node().setAnchoredPosition({0, -125});
    auto& terms = Look::PillButton(body, "TermsButton", LocalizedText::T("kTermsOfUse"), Look::ButtonStyle::Tinted,
                                   {780, 116}, "settings/icon_terms", kLinkTeal);
    terms.node().setAnchoredPosition({0, -260});
    auto& accept = Look::PillButton(body, "AcceptButton", LocalizedText::T("kAccept"), Look::ButtonStyle::Orange,
                                    {780, 150});
    accept.node().setAnchoredPosition({0, -460});
    Look::SameTextSize(body, {&policy, &terms});
    vc->policyButton = &policy;
    vc->termsButton = &terms;
    vc->acceptButton = &accept;

    engine::WeakRef<PrivacyPolicyPopupVC> self(vc);
    vc->taps_ += accept.onClick.connect([self] {
        if (auto* p = self.get()) p->AcceptButtonTapped();
    });
    vc->taps_ += policy.onClick.connect([self] {
        if (auto* p = self.get()) p->PolicyButtonTapped();
    });
    vc->taps_ += terms.onClick.connect([self] {
        if (auto* p = self.get()) p->TermsButtonTapped();
    });
    return *f.root;
}

PopupTemplate PrivacyPolicyPopupVC::Template() {
    return PopupTemplate::Of<PrivacyPolicyPopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

PrivacyPolicyPopupVC* PrivacyPolicyPopupVC::Setup(std::string appPolicyLink, std::string appTermsLink,
                                                  std::function<void()> acceptedCallBack) {
    SetupPopup(nullptr);
    SetHideOnBgTapEnabled(false);
    appPolicyLink_ = std::move(appPolicyLink);
    appTermsLink_ = std::move(appTermsLink);
    acceptedCallBack_ = std::move(acceptedCallBack);
    return this;
}

void PrivacyPolicyPopupVC::AcceptButtonTapped() {
    // A second tap while the prompt closes must not accept twice.
    if (IsHiding()) return;
    PopupSound::Play(SoundNames::kButtonClick);
    if (acceptedCallBack_) {
        auto cb = std::move(acceptedCallBack_);
        acceptedCallBack_ = nullptr;
        cb();
    }
    Hide();
}

void PrivacyPolicyPopupVC::PolicyButtonTapped() {
    if (IsHiding()) return;
    PopupSound::Play(SoundNames::kButtonClick);
    engine::LinkOpener::open(appPolicyLink_);
}

void PrivacyPolicyPopupVC::TermsButtonTapped() {
    if (IsHiding()) return;
    PopupSound::Play(SoundNames::kButtonClick);
    engine::LinkOpener::open(appTermsLink_);
}

} // namespace game
