#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Label;
class Node;
} // namespace engine

namespace game {

class PopupTemplate;

// Asks the player to sign in to the game service (a player profile on this device). Sign-in reports SignIn and stays
// open (the caller shows SigningIn, then closes it or shows NetworkError); Cancel reports
// Cancel and closes it. A background tap does not close it.
class SignInPopupVC : public BasePopupVC {
public:
    enum class BtnType { Cancel = 0, SignIn = 1 };
    enum class State { Idle = 0, SigningIn = 1, NetworkError = 2 };
    // The popup is alive during the call.
    using Callback = std::function<void(BtnType)>;

    engine::WeakRef<engine::Label> message;
    engine::WeakRef<engine::Node> spinnerImageContainer;
    engine::WeakRef<engine::Node> spinnerImage;
    engine::WeakRef<engine::Button> signInBtn;
    engine::WeakRef<engine::Button> cancelBtn;
    std::string idleMessageKey = "kSignInMessage";
    std::string signInErrorMessageKey = "kSignInError";
    std::string serviceNamePlaceholder = "%s";
    // The game service is a player profile kept on this device (LocalGameService); the texts
    // call it by the game's name, which reads the same in every language.
    std::string androidGameServiceName = "Letterbloom";
    std::string iosGameServiceName = "Letterbloom";

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // Starts in Idle. Returns the popup.
    SignInPopupVC* Setup(Callback tappedBtnTypeCallback);
    void ShowSignInState(State state);
    State CurrentState() const { return state; }
    // The idle text: the idle key's text with the service's name in place of the placeholder.
    std::string IdleMessage() const;

private:
    void SignInTapped();
    void CancelTapped();

    State state = State::Idle;
    Callback callback_;
    engine::ScopedConnection signInTap_;
    engine::ScopedConnection cancelTap_;
};

} // namespace game
