/*
 * Builds the sign-in prompt and switches it between an idle message, a spinner and an error
 * message. Setup stores the caller's callback and enters Idle; button taps then report through
 * that callback. A sign-in tap does not change the state itself: the caller moves the popup on
 * with ShowSignInState. The stored state also decides whether another sign-in tap is accepted.
 */
#include "ui/SignInPopupVC.h"

#include "content/AppCommonConfigData.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "settings/LocalizedText.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupSound.h"
#include "ui/PopupsController.h"

namespace game {

using engine::Node;
using Look = GamePopupLook;

Node& SignInPopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<SignInPopupVC>(parent, "SignInPopup", {860, 1000});
    auto* vc = f.root->getComponent<SignInPopupVC>();
    Node& body = *f.body;

    Look::Rays(body, {420, 420}, {0, 272});
    Look::Picture(body, "Trophy", "popups/trophy", {230, 230}, {0, 272});
    // Left blank here; ShowSignInState supplies the text, starting with the idle message during
    // Setup.
    vc->message = &Look::Text(body, "Message", "", 46, Look::kInk, {760, 260}, {0, 0});
    vc->message->lineSpacing = 1.1f;

    // Takes the same rectangle as the message, so the two must never be visible together;
    // ShowSignInState always shows one and hides the other.
    Node& spinner = Look::Place(body, "Spinner", {760, 260}, {0, 0});
    vc->spinnerImageContainer = &spinner;
    vc->spinnerImage = &Look::Picture(spinner, "Image", "popups/spinner", {128, 128}, {0, 34}).node();
    Look::Text(spinner, "Label", LocalizedText::T("kSigningIn"), 40, Look::kSoftInk, {600, 60}, {0, -80});
    spinner.setActive(false);

    auto& signIn = Look::PillButton(body, "SignIn", LocalizedText::T("kSignIn"), Look::ButtonStyle::Orange,
                                    {620, 140});
    signIn.node().setAnchoredPosition({0, -236});
    auto& cancel = Look::PillButton(body, "Cancel", LocalizedText::T("kCancel"), Look::ButtonStyle::Tinted,
                                    {460, 120}, {}, Look::kBrown);
    cancel.node().setAnchoredPosition({0, -392});
    vc->signInBtn = &signIn;
    vc->cancelBtn = &cancel;

    // The handlers hold a weak reference, so a tap does nothing once the popup is gone.
    engine::WeakRef<SignInPopupVC> self(vc);
    vc->signInTap_ = signIn.onClick.connect([self] {
        if (auto* p = self.get()) p->SignInTapped();
    });
    vc->cancelTap_ = cancel.onClick.connect([self] {
        if (auto* p = self.get()) p->CancelTapped();
    });
    return *f.root;
}

PopupTemplate SignInPopupVC::Template() {
    return PopupTemplate::Of<SignInPopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

SignInPopupVC* SignInPopupVC::Setup(Callback tappedBtnTypeCallback) {
    SetupPopup(nullptr);
    SetHideOnBgTapEnabled(false);
    callback_ = std::move(tappedBtnTypeCallback);
    // Must come last among the visible steps: it writes the message and puts the spinner and the
    // sign-in button into their starting condition.
    ShowSignInState(State::Idle);
    return this;
}

std::string SignInPopupVC::IdleMessage() const {
    std::string text = LocalizedText::T(idleMessageKey);
    const std::string& name = AppCommonConfigData::kIsIos ? iosGameServiceName : androidGameServiceName;
    // An empty placeholder would be found at every position, and the loop below would not end.
    if (serviceNamePlaceholder.empty()) return text;
    // Replaces every occurrence and resumes after the inserted name, so a name that contains the
    // placeholder is not expanded again. In "Sign in to %s" the match is at 11; inserting "Game
    // Center", 11 characters long, resumes the search at 22, the end of the text.
    for (std::size_t at = text.find(serviceNamePlaceholder); at != std::string::npos;
         at = text.find(serviceNamePlaceholder, at + name.size()))
        text.replace(at, serviceNamePlaceholder.size(), name);
    return text;
}

// Each case sets the message, the spinner and the sign-in button in full, so a state can be
// entered from any other or entered twice. Widgets that no longer exist are skipped.
void SignInPopupVC::ShowSignInState(State newState) {
    state = newState;
    engine::Node* spinner = spinnerImage.get();
    switch (state) {
    case State::Idle:
        if (auto* m = message.get()) {
            m->setText(IdleMessage());
            m->node().setActive(true);
        }
        if (spinner) engine::tweens().kill(*spinner, engine::TweenEnd::Drop);
        if (auto* c = spinnerImageContainer.get()) c->setActive(false);
        if (auto* b = signInBtn.get()) b->interactable = true;
        break;
    case State::SigningIn:
        if (auto* b = signInBtn.get()) b->interactable = false;
        if (auto* c = spinnerImageContainer.get()) c->setActive(true);
        if (auto* m = message.get()) m->node().setActive(false);
        if (spinner) {
            // Dropping the running turn and resetting the angle means a repeated call starts one
            // fresh rotation from 0 to 180 degrees instead of adding a second.
            engine::tweens().kill(*spinner, engine::TweenEnd::Drop);
            spinner->rect().localRotation = 0;
            // The picture looks the same after half a turn, so restarting never shows a jump.
            engine::tweens()
                .to(*spinner, engine::TweenProperty::Rotation, 180.0f, 1.0f)
                .ease(engine::Ease::Linear)
                .loops(-1, engine::LoopType::Restart);
        }
        break;
    case State::NetworkError:
        if (spinner) engine::tweens().kill(*spinner, engine::TweenEnd::Drop);
        // Sign-in becomes available again so the player can retry from the error message.
        if (auto* b = signInBtn.get()) b->interactable = true;
        if (auto* c = spinnerImageContainer.get()) c->setActive(false);
        if (auto* m = message.get()) {
            m->setText(LocalizedText::T(signInErrorMessageKey));
            m->node().setActive(true);
        }
        break;
    }
}

void SignInPopupVC::SignInTapped() {
    // Taps are ignored while the popup is closing or a sign-in is under way. The second guard
    // takes effect only once the caller has shown SigningIn.
    if (IsHiding() || state == State::SigningIn) return;
    PopupSound::Play(SoundNames::kButtonClick);
    if (callback_) {
        // Calling a copy keeps the function object alive even if the callback replaces callback_
        // or destroys the popup.
        auto cb = callback_;
        cb(BtnType::SignIn);
    }
}

void SignInPopupVC::CancelTapped() {
    if (IsHiding()) return;
    PopupSound::Play(SoundNames::kButtonClick);
    // The callback may destroy the popup, so the weak reference is checked before Hide is called
    // on it.
    engine::WeakRef<SignInPopupVC> self(this);
    if (callback_) {
        auto cb = callback_;
        cb(BtnType::Cancel);
    }
    if (auto* p = self.get()) p->Hide();
}

} // namespace game
