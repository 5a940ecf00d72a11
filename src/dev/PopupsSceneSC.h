#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class BasePopupVC;
class PopupsController;

// The game popups one can open in the development scene "PopupsScene", with sample contents.
enum class PopupsScenePopup {
    LevelComplete, LevelCompleteNoAd, PackComplete, Pause, Message, MessageImage, Info, NoInternet,
    Language, SignIn, SignInProgress, SignInError
};

// What the scene opens: one popup (kept open), or, without one, every popup in turn.
struct PopupsSceneParameters {
    std::optional<PopupsScenePopup> popup;
    float secondsPerPopup = 3.0f;
};

// Controller of "PopupsScene": makes sure texts are loaded, then opens the popup of its
// parameters (the slot, else the LETTERBLOOM_POPUP environment variable naming one, e.g.
// "Pause"), or shows them all one after another.
class PopupsSceneSC : public engine::Behaviour {
public:
    // Filled before loading the scene; emptied by the scene when it starts.
    static inline std::optional<PopupsSceneParameters> s_parameters;

    engine::WeakRef<PopupsController> popupsController;

    // Opens `popup` on `controller` with sample contents; null when it could not be created.
    static BasePopupVC* Open(PopupsController& controller, PopupsScenePopup popup);
    static std::optional<PopupsScenePopup> PopupNamed(std::string_view name);
    static const char* NameOf(PopupsScenePopup popup);

protected:
    void start() override;

private:
    engine::Routine Run();
    PopupsSceneParameters parameters_;
};

} // namespace game
