#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <functional>

namespace game {

class PopupsController;

// When to sign in to the game service silently and when to ask with the sign-in popup. A
// player who signed in once ("qpz_wasSignedIn") is signed in silently on every later start;
// one who never did is offered the popup once ("qpz_signInPopupShown"). Both keys, once 1,
// stay 1. A component on the scene controller's node: answers that arrive after the scene is
// gone still store their key, and touch nothing else.
class SignInController : public engine::Component {
public:
    static constexpr const char* k_signInPopupShown = "qpz_signInPopupShown";
    static constexpr const char* k_wasSignedIn = "qpz_wasSignedIn";

    engine::WeakRef<PopupsController> popupsController;

    // Reads the two keys; call once the preferences are loaded.
    void Setup(PopupsController* popups);
    void TryToSignIn();
    void SignIn(std::function<void(bool)> signInCallback);
    void ShowSignInPopup();

    bool SignInPopupShown() const { return signInPopupShown; }
    bool WasPreviouslySignedIn() const { return wasPreviouslySignedIn; }

private:
    void SetSignInPopupShown(bool value);
    static void SetWasPreviouslySignedIn(engine::WeakRef<SignInController> self, bool value);

    bool signInPopupShown = false;
    bool wasPreviouslySignedIn = false;
};

} // namespace game
