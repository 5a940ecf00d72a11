#pragma once

namespace game {

class PopupsController;

// The templates of the game popups (level complete, pack complete, pause, message, information,
// language, sign-in) for a scene's popup stack.
class GamePopupTemplates {
public:
    // Appends them to the controller's common templates.
    static void AddTo(PopupsController& controller);
};

} // namespace game
