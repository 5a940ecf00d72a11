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

// The first-start prompt that asks the player to accept the privacy policy and the terms of
// use. The two link buttons open the documents in the browser (http, https and mailto only;
// anything else is refused and logged by the link opener); when that fails, the prompt shows
// the address and why in place of its message; Accept reports the acceptance and
// closes the prompt. Neither the background nor the back key closes it: the game cannot go on
// without an answer.
class PrivacyPolicyPopupVC : public BasePopupVC {
public:
    engine::WeakRef<engine::Button> acceptButton;
    engine::WeakRef<engine::Button> policyButton;
    engine::WeakRef<engine::Button> termsButton;
    // The shield and the message; the note of a link that did not open takes their place.
    engine::WeakRef<engine::Node> intro;
    engine::WeakRef<engine::Node> linkNote;
    engine::WeakRef<engine::Label> linkNoteLabel;
    engine::WeakRef<engine::Label> linkAddressLabel;

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // `acceptedCallBack` (may be empty) runs once, on the first Accept. Returns the popup.
    PrivacyPolicyPopupVC* Setup(std::string appPolicyLink, std::string appTermsLink,
                                std::function<void()> acceptedCallBack);

    void AcceptButtonTapped();
    void PolicyButtonTapped();
    void TermsButtonTapped();
    // Back to the shield and the message (a tap on the note, or a link that opened).
    void HideLinkNote();

private:
    // Opens `link`; when no browser can be started, shows its address in the note instead.
    void OpenLink(const std::string& link);

    std::string appPolicyLink_;
    std::string appTermsLink_;
    std::function<void()> acceptedCallBack_;
    engine::ConnectionList taps_;
};

} // namespace game
