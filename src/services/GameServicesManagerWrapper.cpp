/*
 * Stateless forwarding calls between the game and GameServicesManager. Apart from IsLoggedIn, an
 * operation first asks Enabled(), which goes to the settings at that moment, and then looks the
 * manager up again. No pointer or answer is kept here, so a switch or a manager that changes
 * between two calls counts from the next one. LogIn is the one operation with a callback, so it
 * treats a missing manager differently from the rest.
 */
#include "services/GameServicesManagerWrapper.h"

#include "content/AppCommonConfigData.h"
#include "content/AppConfigData.h"
#include "engine/core/Log.h"
#include "services/GameServicesManager.h"
#include "settings/SettingsManager.h"

namespace game {

bool GameServicesManagerWrapper::Enabled() {
    SettingsManager* s = SettingsManager::Instance();
    return s && s->AppConfigData().Common().EnableGameServicesLoginLeaderboardsAchievementsAndUIElements();
}

bool GameServicesManagerWrapper::IsLoggedIn() {
    // The switch is not asked here, so this can be true while Enabled() is false.
    GameServicesManager* m = GameServicesManager::Instance();
    return m && m->IsLoggedIn();
}

void GameServicesManagerWrapper::LogIn(std::function<void(bool)> callback) {
    if (!Enabled()) return;
    GameServicesManager* m = GameServicesManager::Instance();
    if (!m) {
        // An answer keeps a waiting sign-in popup from spinning for ever.
        engine::Log::error("GameServicesManagerWrapper: no GameServicesManager; sign-in failed");
        if (callback) callback(false);
        return;
    }
    // The callback is moved only on this last path, because the branch above still needs it to
    // answer false.
    m->LogIn(std::move(callback));
}

void GameServicesManagerWrapper::CancelLogIn() {
    if (!Enabled()) return;
    if (GameServicesManager* m = GameServicesManager::Instance()) m->CancelLogIn();
}

void GameServicesManagerWrapper::ShowLeaderboardsView() {
    if (!Enabled()) return;
    if (GameServicesManager* m = GameServicesManager::Instance()) m->ShowLeaderboardsView();
}

void GameServicesManagerWrapper::ShowAchievementsView() {
    if (!Enabled()) return;
    if (GameServicesManager* m = GameServicesManager::Instance()) m->ShowAchievementsView();
}

void GameServicesManagerWrapper::ReportScore(std::int64_t score, const std::string& leaderboardId) {
    if (!Enabled()) return;
    if (GameServicesManager* m = GameServicesManager::Instance()) m->ReportScore(score, leaderboardId);
}

void GameServicesManagerWrapper::UnlockAchievement(const std::string& achievementId) {
    if (!Enabled()) return;
    if (GameServicesManager* m = GameServicesManager::Instance()) m->UnlockAchievement(achievementId);
}

void GameServicesManagerWrapper::ReportAchievementProgress(const std::string& achievementId, double progress) {
    if (!Enabled()) return;
    if (GameServicesManager* m = GameServicesManager::Instance()) m->ReportAchievementProgress(achievementId, progress);
}

} // namespace game
