#pragma once
#include "core/ScreenArea.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/Node.h"

#include <functional>
#include <string>

namespace game {

class GameController;
class InfoPopupVC;
class PopupPopAnimator;
class PopupsController;

// Walks a first-time player through the game scene in four messages: the word list, the
// mascot button, the hint and the shuffle. Each message is an information popup over the
// dimming with a copy of its control lifted above it and a light circle behind the copy.
// The first three form a chain, each following when the one before is about to hide; the
// shuffle message ends the chain, or comes alone at the start of a later level when the
// chain was skipped. Completion is kept in the stored preferences.
//
// Scene values left unset are taken from the game scene's controller on the same node when
// a level starts (the board, the popups, the mascot and hint buttons, the letter set, the
// shuffle button beside the hint button), so the scene only has to add the component.
class TutorialController : public engine::Behaviour {
public:
    static constexpr const char* k_TutorialMessage_0 = "kTutorialMessage_0";
    static constexpr const char* k_TutorialMessage_1 = "kTutorialMessage_1";
    static constexpr const char* k_TutorialMessage_2 = "kTutorialMessage_2";
    static constexpr const char* k_TutorialMessage_3 = "kTutorialMessage_3";
    static constexpr const char* k_FirstTutorialCompleted = "kFirstTutorialCompleted";
    static constexpr const char* k_ShuffleLettersTutorialCompleted = "kShuffleLettersTutorialCompleted";

    // Scene values.
    engine::WeakRef<GameController> gameController;
    engine::WeakRef<PopupsController> popupsController;
    // The mascot's bubbles: the first message makes room for the clue it talks about.
    engine::WeakRef<PopupsController> monsterPopupsController;
    engine::WeakRef<engine::Node> monsterBtn;
    engine::WeakRef<engine::Node> hintBtn;
    engine::WeakRef<engine::Node> lettersRow;   // carries the letter set's LetterRowVC
    // The control that shuffles; its copy stays usable above the shuffle message, whose
    // background takes every other touch. A tap on the copy clicks the real button.
    engine::WeakRef<engine::Node> shuffleBtn;
    engine::Prefab circleTemplate;           // default: a soft white glow
    engine::Prefab tutorialMarkerTemplate;   // default: a fingertip marker (TutorialMarkerVC)
    float additionalLightCircleSize = 120.0f;
    float markerMoveTime = 0.6f;
    float delayAfterMarkerMoveFinish = 0.5f;
    engine::WeakRef<InfoPopupVC> infoPopupVC;  // the message on screen

    // Sends the analytics event "tutorial_complete" (AnalyticsHelper); tests count through it.
    static std::function<void()>& LogTutorialComplete();

    void TryShowLevelTutorial();
    void ShowTutorial();
    void ShowTutorialMessage1();
    void ShowTutorialMessage2();
    void ShowShuffleLettersTutorial();
    // Hides every popup and shows one message; null (logged) without popups or a template.
    InfoPopupVC* ShowInfoPopup(const std::string& message, bool touchIntercept);

    // The key of the message on screen; empty when none is.
    const std::string& CurrentMessageKey() const;

    // Copy of `control` inside `popup` at the control's world rectangle, with a light circle
    // as its first child (`circleSize` when given, else square: width + additional size).
    engine::Node* Highlight(InfoPopupVC& popup, engine::Node& control, bool takesTouches,
                            const engine::Vec2* circleSize = nullptr, float circleOffsetY = 0);

protected:
    void awake() override;

private:
    InfoPopupVC* ShowMessage(const char* key, bool hideOnBgTap);
    // The first message's card and the lit word's clue, placed so that neither covers the other.
    void PlaceFirstMessage(InfoPopupVC& popup, engine::Node& litWord);
    void MarkFirstTutorialCompleted();
    void ShuffleStarted();

    std::string currentKey_;
    // The clue's bubble while the first message has moved it to the lit word, and where it
    // came from: it goes back beside the mascot when the message closes.
    engine::WeakRef<PopupPopAnimator> movedClue_;
    engine::Vec2 clueHome_{0, 0};
    ScreenArea clueHomeArea_ = ScreenArea::Invalid;
    engine::WeakRef<engine::Node> lettersCopy_;
    engine::ScopedConnection shuffleListener_;
    engine::ScopedConnection copyTap_;
};

} // namespace game
