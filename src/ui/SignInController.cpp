/*
 * Chooses between a silent sign-in and the sign-in popup, and keeps the outcome in two integer
 * preferences. Setup has to run before TryToSignIn, which decides from the flags loaded there. The
 * silent route and the popup's button both end in SignIn, whose answer updates the stored key and
 * the flag before the caller's callback hears of it.
 */
#include "ui/SignInController.h"

#include "content/AppCommonConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "services/GameServicesManagerWrapper.h"
#include "ui/PopupsController.h"
#include "ui/SignInPopupVC.h"

namespace game {

namespace {
void storeOne(const char* key) {
    engine::Prefs::setInt(key, 1);
    engine::Prefs::save();
}
} // namespace

void SignInController::Setup(PopupsController* popups) {
    popupsController.reset(popups);
    signInPopupShown = engine::Prefs::getInt(k_signInPopupShown, 0) == 1;
    wasPreviouslySignedIn = engine::Prefs::getInt(k_wasSignedIn, 0) == 1;
}

void SignInController::TryToSignIn() {
    engine::Log::message("TryToSignIn");
    if (!GameServicesManagerWrapper::Enabled()) return;
    // On iOS the popup is skipped even on a first start. The empty callback means a silent failure
    // shows the player nothing.
    if (AppCommonConfigData::kIsIos || wasPreviouslySignedIn) {
        SignIn({});
        return;
    }
    if (!signInPopupShown) ShowSignInPopup();
}

void SignInController::SignIn(std::function<void(bool)> signInCallback) {
    engine::WeakRef<SignInController> self(this);
    GameServicesManagerWrapper::LogIn([self, signInCallback](bool ok) {
        SetWasPreviouslySignedIn(self, ok);
        if (signInCallback) signInCallback(ok);
    });
}

void SignInController::ShowSignInPopup() {
    engine::Log::message("ShowSignInPopup");
    if (!GameServicesManagerWrapper::Enabled()) return;
    PopupsController* popups = popupsController.get();
    SignInPopupVC* popup = popups ? popups->Create<SignInPopupVC>() : nullptr;
    // Leaving here keeps the shown flag unset, so a later TryToSignIn can still offer the popup.
    if (!popup) return;
    engine::WeakRef<SignInPopupVC> p(popup);
    engine::WeakRef<SignInController> self(this);
    popup->Setup([p, self](SignInPopupVC::BtnType type) {
        if (type != SignInPopupVC::BtnType::SignIn) {
            GameServicesManagerWrapper::CancelLogIn();  // the popup hides itself
            return;
        }
        if (SignInPopupVC* v = p.get()) v->ShowSignInState(SignInPopupVC::State::SigningIn);
        auto answered = [p](bool ok) {
            SignInPopupVC* v = p.get();
            if (!v) return;
            if (ok) v->Hide();
            else v->ShowSignInState(SignInPopupVC::State::NetworkError);
        };
        if (SignInController* c = self.get()) c->SignIn(answered);
    });
    popup->Show();
    // Set on showing, not on the answer, so a cancelled popup also counts as offered.
    SetSignInPopupShown(true);
}

void SignInController::SetSignInPopupShown(bool value) {
    if (value == signInPopupShown) return;
    signInPopupShown = value;
    if (value) storeOne(k_signInPopupShown);
}

void SignInController::SetWasPreviouslySignedIn(engine::WeakRef<SignInController> self, bool value) {
    // The key records that the player signed in once: a later failure leaves it as it is.
    if (value) storeOne(k_wasSignedIn);
    // Unlike the key, the flag follows the latest answer: after a failure it is false while the
    // key may hold 1, and the next Setup reads true again.
    if (SignInController* c = self.get()) c->wasPreviouslySignedIn = value;
}

} // namespace game
