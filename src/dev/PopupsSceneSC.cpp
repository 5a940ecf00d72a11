/*
 * Opens the game popups with sample data, either one by request or each in turn. start() settles
 * which popup is wanted, from parameters or the environment, and Run() waits for the texts before
 * it calls Open(), which creates, fills and shows a popup on the stack. Button callbacks mostly
 * just write to the log, and a few also change or close popups. They hold weak references, because
 * a popup or the stack can be gone by the time a button or a delayed call fires.
 */
#include "dev/PopupsSceneSC.h"

#include "engine/core/Log.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "engine/World.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedText.h"
#include "ui/InfoPopupVC.h"
#include "ui/LanguagePopupVC.h"
#include "ui/LevelCompletePopupVC.h"
#include "ui/MessagePopupVC.h"
#include "ui/PackCompletePopupVC.h"
#include "ui/PausePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/SignInPopupVC.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace game {
namespace {

// Serves to turn names into values and back, and sets the order in which the scene cycles. A new
// popup needs an entry here, a larger array size and a case in Open().
constexpr std::array<std::pair<PopupsScenePopup, const char*>, 12> kNames{{
    {PopupsScenePopup::LevelComplete, "LevelComplete"},
    {PopupsScenePopup::LevelCompleteNoAd, "LevelCompleteNoAd"},
    {PopupsScenePopup::PackComplete, "PackComplete"},
    {PopupsScenePopup::Pause, "Pause"},
    {PopupsScenePopup::Message, "Message"},
    {PopupsScenePopup::MessageImage, "MessageImage"},
    {PopupsScenePopup::Info, "Info"},
    {PopupsScenePopup::NoInternet, "NoInternet"},
    {PopupsScenePopup::Language, "Language"},
    {PopupsScenePopup::SignIn, "SignIn"},
    {PopupsScenePopup::SignInProgress, "SignInProgress"},
    {PopupsScenePopup::SignInError, "SignInError"},
}};

void said(const std::string& what) { engine::Log::message("PopupsScene: " + what); }

BasePopupVC* openLevelComplete(PopupsController& c, bool adReady) {
    auto* p = c.Create<LevelCompletePopupVC>();
    if (!p) return nullptr;
    // Held weakly, as the button is pressed some time after this function has returned.
    engine::WeakRef<PopupsController> controller(&c);
    p->Setup(3, adReady, [controller](LevelCompletePopupVC* popup, LevelCompletePopupVC::ButtonType type) {
        if (type == LevelCompletePopupVC::ButtonType::ShowRewardedAd) {
            said("ShowRewardedAd");
            // As after a watched video: the reward doubled, the offer gone.
            popup->UpdateHintsCountView(6);
            popup->DeactiveBtn(type);
        } else {
            said("Further");
            if (auto* pc = controller.get()) pc->HideAllPopups();
        }
    })->Show();
    return p;
}

BasePopupVC* openSignIn(PopupsController& c, SignInPopupVC::State state) {
    auto* p = c.Create<SignInPopupVC>();
    if (!p) return nullptr;
    engine::WeakRef<SignInPopupVC> self(p);
    p->Setup([self](SignInPopupVC::BtnType type) {
        said(type == SignInPopupVC::BtnType::SignIn ? "SignIn" : "Cancel");
        SignInPopupVC* popup = self.get();
        // Cancel is just logged here; nothing in this callback closes the popup.
        if (!popup || type != SignInPopupVC::BtnType::SignIn) return;
        // No game service here: a moment of signing in, then the error.
        popup->ShowSignInState(SignInPopupVC::State::SigningIn);
        // self is checked again when the delay ends, because the popup can be gone within the 1.5
        // seconds.
        engine::tweens().delayedCall(popup->node(), 1.5f, [self] {
            if (auto* s = self.get()) s->ShowSignInState(SignInPopupVC::State::NetworkError);
        });
    });
    // Set before Show(), so the popup comes up in the requested state, such as NetworkError for
    // SignInError.
    p->ShowSignInState(state);
    p->Show();
    return p;
}

} // namespace

// The match is exact and case-sensitive: "Pause" is found, while "pause" gives nullopt.
std::optional<PopupsScenePopup> PopupsSceneSC::PopupNamed(std::string_view name) {
    for (auto& [k, n] : kNames)
        if (name == n) return k;
    return std::nullopt;
}

const char* PopupsSceneSC::NameOf(PopupsScenePopup popup) {
    for (auto& [k, n] : kNames)
        if (k == popup) return n;
    return "";
}

// The returned popup belongs to the stack's own handling; callers here ignore it. Null means that
// the stack could not create the popup, and then nothing is shown.
BasePopupVC* PopupsSceneSC::Open(PopupsController& c, PopupsScenePopup popup) {
    engine::WeakRef<PopupsController> controller(&c);
    switch (popup) {
    case PopupsScenePopup::LevelComplete: return openLevelComplete(c, true);
    case PopupsScenePopup::LevelCompleteNoAd: return openLevelComplete(c, false);
    case PopupsScenePopup::PackComplete: {
        auto* p = c.Create<PackCompletePopupVC>();
        if (!p) return nullptr;
        // No pack icons here: the template's pictures stand in for them.
        p->Setup("", "", 3, 10,
                 [controller](PackCompletePopupVC*, PackCompletePopupVC::ButtonType) {
                     said("Further");
                     if (auto* pc = controller.get()) pc->HideAllPopups();
                 })
            ->Show();
        return p;
    }
    case PopupsScenePopup::Pause: {
        auto* p = c.Create<PausePopupVC>();
        if (!p) return nullptr;
        engine::WeakRef<PausePopupVC> self(p);
        p->Setup([self](PausePopupVC::ButtonType type) {
            said(std::string("pause button ") + std::to_string(static_cast<int>(type)));
            // Buttons other than Game leave their number in the log and the popup open.
            if (type == PausePopupVC::ButtonType::Game)
                if (auto* s = self.get()) s->Hide();
        });
        // Closing by a background tap is turned on in the callback handed to Show(), not before
        // the call.
        p->Show([self] {
            if (auto* s = self.get()) s->SetHideOnBgTapEnabled(true);
        });
        return p;
    }
    case PopupsScenePopup::Message:
    case PopupsScenePopup::MessageImage: {
        auto* p = c.Create<MessagePopupVC>();
        if (!p) return nullptr;
        std::vector<ButtonConfig> buttons;
        buttons.emplace_back(LocalizedText::T("kNextLevel"), ButtonColor::Brown, true, [] { said("kNextLevel"); });
        buttons.emplace_back(LocalizedText::T("kContinueGuessing"), ButtonColor::Orange,
                             [] { said("kContinueGuessing"); });
        // Both variants share the buttons and the second line. The flag picks the first line, and
        // it adds a title and a picture, which are empty strings for the plain message.
        bool image = popup == PopupsScenePopup::MessageImage;
        p->Setup(image ? LocalizedText::T("kArtefactTitle") : "",
                 {LocalizedText::T(image ? "kArtefactMessage" : "kYouCanMoveToNextLevel"),
                  LocalizedText::T("kButSomeWordsNotGuessed")},
                 std::move(buttons), image ? "popups/gift" : "", engine::TextAlign::Center);
        p->SetDarkBG();
        p->Show();
        return p;
    }
    case PopupsScenePopup::Info: {
        auto* p = c.Create<InfoPopupVC>();
        if (!p) return nullptr;
        p->Setup(LocalizedText::T("kTutorialMessage_1"), {0, 0})->SetHideOnBgTapEnabled(true);
        p->Show();
        return p;
    }
    case PopupsScenePopup::NoInternet: return InfoPopupVC::SetupNoInternetPopup(c.Create<InfoPopupVC>());
    case PopupsScenePopup::Language: {
        auto* p = c.Create<LanguagePopupVC>();
        if (!p) return nullptr;
        LocalizationManager* m = LocalizationManager::Instance();
        // Without a manager the popup still opens, with English as the current language and the
        // languages of the default configuration as its list.
        SystemLanguage current = m ? m->CurrentLanguage() : SystemLanguage::English;
        std::vector<SystemLanguage> list;
        if (m) list = m->SupportedLanguages();
        else
            for (auto& l : LanguagesConfig::Default()._languageConfigs) list.push_back(l._systemLanguage);
        p->Setup(current, list, [](SystemLanguage l) { said(std::string("language ") + std::string(enumName(l))); });
        p->Show();
        return p;
    }
    case PopupsScenePopup::SignIn: return openSignIn(c, SignInPopupVC::State::Idle);
    case PopupsScenePopup::SignInProgress: return openSignIn(c, SignInPopupVC::State::SigningIn);
    case PopupsScenePopup::SignInError: return openSignIn(c, SignInPopupVC::State::NetworkError);
    }
    return nullptr;
}

void PopupsSceneSC::start() {
    // A popup given in the parameters wins over the environment variable. The stored parameters
    // are cleared once read, so a later start does not inherit them.
    parameters_ = s_parameters.value_or(PopupsSceneParameters{});
    s_parameters.reset();
    if (!parameters_.popup)
        if (const char* name = std::getenv("LETTERBLOOM_POPUP"); name && *name) {
            parameters_.popup = PopupNamed(name);
            // An unknown name leaves the popup unset, so after this error the scene cycles through
            // the whole table.
            if (!parameters_.popup) engine::Log::error(std::string("PopupsScene: no popup named ") + name);
        }
    startRoutine(Run());
}

engine::Routine PopupsSceneSC::Run() {
    // Started on its own the scene has no startup sequence before it: load the texts here.
    if (!LocalizationManager::Instance()) {
        auto* m = LocalizationManager::CreateObject(engine::World::current().sceneRoot())
                      .getComponent<LocalizationManager>();
        m->AutopickLanguage(nullptr);
    }
    // Loading gets three seconds of engine time. After that the scene goes on without the texts,
    // so a load that never finishes cannot hold it up.
    float giveUpAt = engine::time().time() + 3.0f;
    auto ready = engine::until([giveUpAt] {
        LocalizationManager* m = LocalizationManager::Instance();
        return (m && m->IsInitialized()) || engine::time().time() > giveUpAt;
    });
    co_await ready;

    // Looked up after the wait, as the stack may have gone in the meantime.
    PopupsController* c = popupsController.get();
    if (!c) {
        engine::Log::error("PopupsScene: no popup stack");
        co_return;
    }
    if (parameters_.popup) {
        said(std::string("opening ") + NameOf(*parameters_.popup));
        Open(*c, *parameters_.popup);
        co_return;
    }
    // The index wraps from 11 back to 0, so the cycle repeats until the stack is gone. Closing the
    // popups first keeps the previous one from staying under the next.
    for (std::size_t i = 0;; i = (i + 1) % kNames.size()) {
        c->HideAllPopups();
        said(std::string("opening ") + kNames[i].second);
        Open(*c, kNames[i].first);
        co_await engine::seconds(parameters_.secondsPerPopup);
        // The old pointer may no longer be valid after the pause, so it is taken afresh from the
        // weak reference.
        c = popupsController.get();
        if (!c) co_return;
    }
}

} // namespace game
