#include "ui/PrivacyPolicyPopupVC.h"

#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/platform/LinkOpener.h"
#include "services/ScreenReader.h"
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
// Deeper than the buttons' teal: small text on the cream well still reads at 4.5:1.
constexpr engine::Color kAddressInk = engine::Color::rgba8(18, 104, 94);
} // namespace

Node& PrivacyPolicyPopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<PrivacyPolicyPopupVC>(parent, "PrivacyPolicyPopup", {900, 1290});
    auto* vc = f.root->getComponent<PrivacyPolicyPopupVC>();
    Node& body = *f.body;

    Look::Ribbon(body, LocalizedText::T("kPrivacyTitle"), 640);
    Node& intro = Look::Place(body, "Intro", {780, 500}, {0, 225});
    Look::Rays(intro, {440, 440}, {0, 125});
    Look::Picture(intro, "Shield", "settings/shield", {250, 250}, {0, 125});
    auto& message = Look::Text(intro, "Message", LocalizedText::T("kPrivacyMessage"), 46, Look::kInk, {760, 250}, {0, -125});
    message.lineSpacing = 1.12f;
    vc->intro = &intro;

    // Where the shield and the message stand, the address of a document that no browser
    // opened, so the player can still reach it by hand; a tap on it brings the message back.
    Node& note = Look::Place(body, "LinkNote", {780, 500}, {0, 225});
    auto& well = note.addComponent<engine::Image>();
    well.sprite = "ui/panel_inset";
    well.type = engine::Image::Type::Sliced;
    note.addComponent<engine::Button>().pressedScale = 1.0f;
    auto& noteText = Look::Text(note, "Text", "", 40, Look::kInk, {700, 300}, {0, 60});
    noteText.lineSpacing = 1.1f;
    // The address on a line of its own, whole: it shrinks rather than break inside a word.
    auto& address = Look::Text(note, "Address", "", 40, kAddressInk, {740, 110}, {0, -160});
    address.wrap = false;
    address.minSize = 24;
    note.setActive(false);
    vc->linkNote = &note;
    vc->linkNoteLabel = &noteText;
    vc->linkAddressLabel = &address;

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
    vc->taps_ += note.getComponent<engine::Button>()->onClick.connect([self] {
        if (auto* p = self.get()) p->HideLinkNote();
    });
    return *f.root;
}

// Ties the builder to its view class, by which PopupsController::Create() picks the template.
PopupTemplate PrivacyPolicyPopupVC::Template() {
    return PopupTemplate::Of<PrivacyPolicyPopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

PrivacyPolicyPopupVC* PrivacyPolicyPopupVC::Setup(std::string appPolicyLink, std::string appTermsLink,
                                                  std::function<void()> acceptedCallBack) {
    SetupPopup(nullptr);
    // This shuts out the device back key as well, since PopupsController checks the same flag.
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
        // Taken out and cleared before the call, so a callback that leads back here finds nothing
        // to run a second time. A moved-from std::function has no guaranteed state, hence the
        // explicit null.
        auto cb = std::move(acceptedCallBack_);
        acceptedCallBack_ = nullptr;
        cb();
    }
    // Runs after the callback, which therefore must not destroy this popup.
    Hide();
}

void PrivacyPolicyPopupVC::PolicyButtonTapped() { OpenLink(appPolicyLink_); }

void PrivacyPolicyPopupVC::TermsButtonTapped() { OpenLink(appTermsLink_); }

void PrivacyPolicyPopupVC::OpenLink(const std::string& link) {
    if (IsHiding()) return;
    PopupSound::Play(SoundNames::kButtonClick);
    if (engine::LinkOpener::open(link)) {
        HideLinkNote();
        return;
    }
    // No browser answered (or the address was refused): the tap must still show something.
    const std::string address = link.empty() ? "—" : link;
    // The text ends with the address; the note shows it apart.
    std::string why = LocalizedText::T("kLinkNotOpened", "");
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    if (auto* l = linkNoteLabel.get()) l->setText(why);
    if (auto* l = linkAddressLabel.get()) l->setText(address);
    if (auto* n = linkNote.get()) n->setActive(true);
    if (auto* n = intro.get()) n->setActive(false);
    ScreenReader::Instance().Say(LocalizedText::T("kLinkNotOpened", address));
}

void PrivacyPolicyPopupVC::HideLinkNote() {
    if (auto* n = linkNote.get()) n->setActive(false);
    if (auto* n = intro.get()) n->setActive(true);
}

} // namespace game
