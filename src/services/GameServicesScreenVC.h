#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "services/LocalGameService.h"
#include "ui/BasePopupVC.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
} // namespace engine

namespace game {

class PopupTemplate;
class PopupsController;

// The game service's own screens, as this build shows them: the leaderboard with the player's
// best score, and the achievements with the state of each. Each opens as a full popup over the
// current scene, on that scene's popup stack (the last enabled one; the template is added to
// it when missing), so the back key closes the screen and does not reach the scene; a scene
// without a popup stack gets an overlay canvas of its own. The close button, a background tap
// or the back key closes it.
class GameServicesScreenVC : public BasePopupVC {
public:
    enum class Screen { Leaderboard, Achievements };
    using AchievementRow = LocalGameService::AchievementRow;

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // Open a screen on the current scene (see above). Null, with an error line, when there is
    // no world to show it in.
    static GameServicesScreenVC* OpenLeaderboard(std::optional<std::int64_t> bestScore);
    static GameServicesScreenVC* OpenAchievements(const std::vector<AchievementRow>& rows);
    // The popup stack the screens open on; created when the scene has none. Valid during the
    // current call.
    static PopupsController* Host();

    // Fill the screen; each may be called once. Return the popup.
    GameServicesScreenVC* SetupLeaderboard(std::optional<std::int64_t> bestScore);
    GameServicesScreenVC* SetupAchievements(const std::vector<AchievementRow>& rows);

    Screen CurrentScreen() const { return screen_; }
    std::optional<std::int64_t> ShownScore() const { return score_; }
    const std::vector<AchievementRow>& ShownAchievements() const { return rows_; }

    engine::WeakRef<engine::Node> body;

private:
    void Prepare(float bodyHeight, const std::string& titleKey);

    Screen screen_ = Screen::Leaderboard;
    std::optional<std::int64_t> score_;
    std::vector<AchievementRow> rows_;
    engine::ScopedConnection closeTap_;
    engine::ScopedConnection okTap_;
};

} // namespace game
