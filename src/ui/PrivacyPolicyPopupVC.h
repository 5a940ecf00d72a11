#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Node;
} // namespace engine

namespace game {

class PopupTemplate;

// The first-start prompt that asks the player to accept the privacy policy and the terms of
// use. The two link buttons open the documents in the browser (http, https and mailto only;
// anything else is refused and logged by the link opener); Accept reports the acceptance and
// closes the prompt. Neither the background nor the back key closes it: the game cannot go on
// without an answer.
class PrivacyPolicyPopupVC : public BasePopupVC {
public:
    engine::WeakRef<engine::Button> acceptButton;
    engine::WeakRef<engine::Button> policyButton;
    engine::WeakRef<engine::Button> termsButton;

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // `acceptedCallBack` (may be empty) runs once, on the first Accept. Returns the popup.
    PrivacyPolicyPopupVC* Setup(std::string appPolicyLink, std::string appTermsLink,
                                std::function<void()> acceptedCallBack);

    void AcceptButtonTapped();
    void PolicyButtonTapped();
    void TermsButtonTapped();

private:
    std::string appPolicyLink_;
    std::string appTermsLink_;
    std::function<void()> acceptedCallBack_;
    engine::ConnectionList taps_;
};

} // namespace game
