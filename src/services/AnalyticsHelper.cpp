/*
 * Builds the names and text parameters of the game's events and passes them to the one
 * AnalyticsManager, which hands them to its senders. Initialize() must run first: it creates the
 * manager, while the sending functions only look for an existing one and otherwise drop the event.
 * The functions here hold no state in memory; TryLogPackPass alone keeps a flag in the
 * preferences, so that its event is not repeated.
 */
#include "services/AnalyticsHelper.h"

#include "content/AppConfigData.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/AnalyticsManager.h"
#include "services/AppMetricaSender.h"
#include "services/AppPolicyManager.h"
#include "services/FirebaseAnalyticsSender.h"
#include "services/FirebaseManager.h"
#include "services/FlurrySender.h"
#include "settings/SettingsManager.h"

namespace game {

void AnalyticsHelper::Initialize() {
    AnalyticsManager& m = AnalyticsManager::Instance();
    // The filled sender list marks the work as done. AddAnalyticsSender compares pointers, so
    // without this check a second call would add three new objects and each event would go out
    // twice.
    if (!m.Senders().empty()) return;
    const int age = AppPolicyManager::Instance().Age();
    std::string flurryKey;
    // Without a settings manager the key stays empty and the Flurry sender is still added.
    if (SettingsManager* s = SettingsManager::Instance()) flurryKey = s->AppConfigData().Common().FlurryApiKey();
    m.AddAnalyticsSender(std::make_shared<FirebaseAnalyticsSender>(age, true));
    m.AddAnalyticsSender(std::make_shared<FlurrySender>(flurryKey, age));
    m.AddAnalyticsSender(std::make_shared<AppMetricaSender>());
}

void AnalyticsHelper::Reset() {
    // From here HasInstance() is false, so events are dropped until Initialize() runs again and,
    // finding an empty list, adds new senders.
    AnalyticsManager::ResetForTests();
    FirebaseManager::ResetForTests();
}

void AnalyticsHelper::SendEvent(const std::string& eventName) {
    // HasInstance() is asked first because Instance() would create a manager without senders.
    if (AnalyticsManager::HasInstance()) AnalyticsManager::Instance().SendEvent(eventName);
}

void AnalyticsHelper::SendEventWithLocaleSuffix(const std::string& eventName) {
    if (AnalyticsManager::HasInstance())
        AnalyticsManagerExtensions::SendEventWithLocaleSuffix(AnalyticsManager::Instance(), eventName);
}

void AnalyticsHelper::SendEventWithLocaleSuffix(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (AnalyticsManager::HasInstance())
        AnalyticsManagerExtensions::SendEventWithLocaleSuffix(AnalyticsManager::Instance(), eventName, parameters);
}

std::int32_t AnalyticsHelper::AbsoluteLevelNumber(std::int32_t packNumber, std::int32_t levelNumber) {
    // Used only while there is no settings manager to give the configured count.
    std::int32_t perPack = 45;
    if (SettingsManager* s = SettingsManager::Instance()) perPack = s->AppConfigData().GameConfig().LevelsCountInPack();
    // Packs count from 1, so the first adds nothing. With 45 levels in a pack, level 7 of pack 3
    // gives 7 + 45 × 2 = 97.
    return levelNumber + perPack * (packNumber - 1);
}

void AnalyticsHelper::LogLevelPassAllWordsGuessed(std::int32_t packNumber, std::int32_t levelNumber) {
    SendEventWithLocaleSuffix("level_pass_total", {{"n", std::to_string(AbsoluteLevelNumber(packNumber, levelNumber))}});
}

void AnalyticsHelper::LogLevelPassByAdsButton(std::int32_t packNumber, std::int32_t levelNumber, bool adViewed) {
    SendEventWithLocaleSuffix("level_pass_ads", {{"n", std::to_string(AbsoluteLevelNumber(packNumber, levelNumber))},
                                                 {"adViewed", adViewed ? "True" : "False"}});
}

void AnalyticsHelper::LogDailyPuzzlePass(const std::string& day) {
    SendEventWithLocaleSuffix("level_pass_total", {{"mode", "daily"}, {"day", day}});
}

void AnalyticsHelper::LogRateDailyWordDescription(const std::string& day, const std::string& word,
                                                  const std::string& description, bool isGood) {
    SendEventWithLocaleSuffix("word_rate", {{"mode", "daily"},
                                            {"day", day},
                                            {"word", word},
                                            {"description", description},
                                            {"rate", isGood ? "1" : "0"}});
}

void AnalyticsHelper::TryLogPackPass(std::int32_t packNumber) {
    const std::string key = kPackPassedPrefix + std::to_string(packNumber);
    if (PlayerPrefsHelper::GetBool(key, false)) return;
    // The flag is set before the event goes out, whether or not a manager exists, so a pack passed
    // before Initialize() is not reported later. The key holds the pack number alone, as in
    // "kPackPassed_3", so passing that pack in another language finds the same flag.
    PlayerPrefsHelper::SetBool(key, true);
    SendEventWithLocaleSuffix("pack_pass", {{"n", std::to_string(packNumber)}});
}

void AnalyticsHelper::LogTutorialComplete() { SendEventWithLocaleSuffix("tutorial_complete"); }

void AnalyticsHelper::LogRateWordDescription(std::int32_t packNumber, std::int32_t levelNumber, const std::string& word,
                                             const std::string& description, bool isGood) {
    SendEventWithLocaleSuffix("word_rate", {{"pack", std::to_string(packNumber)},
                                            {"level", std::to_string(levelNumber)},
                                            {"word", word},
                                            {"description", description},
                                            {"rate", isGood ? "1" : "0"}});
}

void AnalyticsHelper::LogUnknownWord(const std::string& wordText) { SendEventWithLocaleSuffix("send_word", {{"word", wordText}}); }
void AnalyticsHelper::LogTest() { SendEventWithLocaleSuffix("test"); }
// Sent without the language suffix, unlike the other Log functions.
void AnalyticsHelper::LogFirstPackDesignActivate() { SendEvent("first_pack_design_activate"); }

} // namespace game
