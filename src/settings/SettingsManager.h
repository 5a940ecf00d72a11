#pragma once
#include "content/AppConfigData.h"
#include "core/DebugConfig.h"
#include "core/SingletonComponent.h"
#include "core/SystemLanguage.h"
#include "progress/DateTime.h"

#include <functional>
#include <map>
#include <string>

namespace game {

// Holds the application's configuration record and the player settings kept in the stored
// preferences. Every stored property's setter does nothing when the value is unchanged, and
// otherwise writes its key and saves the preferences at once. Lives for the whole run.
class SettingsManager : public SingletonComponent<SettingsManager> {
public:
    static constexpr const char* k_lastPlayedDay = "qpz_lastPlayedDay";
    static constexpr const char* k_ages = "qpz_ages";
    static constexpr const char* k_numberOfStarts = "qpz_numberOfStarts";
    static constexpr const char* k_playedDaysInARowCount = "qpz_playedDaysInARowCount";
    static constexpr const char* k_gdprTermsIsConfirmed = "qpz_gdprTermsIsConfirmed";
    static constexpr const char* k_policyAndTermsIsConfirmed = "qpz_policyAndTermsIsConfirmed";
    static constexpr const char* k_notShowFirstTutorial = "qpz_notShowFirstTutorial";

    // Configuration, as the scene would set it. Loaded from the packaged "config" folder
    // ("AppConfigData.json", "DebugConfig.json") by Initialize() unless set first.
    void SetConfiguration(game::AppConfigData configData, game::DebugConfig debugConfig);
    // Where today's date comes from (the device's calendar; tests set their own).
    std::function<DateTime()> todaySource = [] { return DateTime::Now(); };
    // The in-memory ads switch of the debug popup starts in this state.
    bool _enableAds = true;

    engine::Routine Initialize() override;
    bool IsInitialized() override { return _isReady; }
    engine::Routine WaitForInitialized() override { return WaitForInitializedLogged(); }

    const game::AppConfigData& AppConfigData() const { return _configData; }
    const game::DebugConfig& DebugConfig() const { return _debugConfig; }

    const std::string& LastPlayedDay() const { return _lastPlayedDay; }
    int Ages() const { return _ages; }
    void SetAges(int value);
    int NumberOfStarts() const { return _numberOfStarts; }
    void SetNumberOfStarts(int value);
    // Consecutive days with at least one start, today included.
    int PlayedDaysInARowCount() const { return _playedDaysInARowCount; }
    bool GdprTermsIsConfirmed() const { return _gdprTermsIsConfirmed; }
    void SetGdprTermsIsConfirmed(bool value);
    bool PolicyAndTermsIsConfirmed() const { return _policyAndTermsIsConfirmed; }
    void SetPolicyAndTermsIsConfirmed(bool value);
    bool NotShowFirstTutorial() const { return _notShowFirstTutorial; }
    void SetNotShowFirstTutorial(bool value);
    bool EnableAds() const { return _enableAds; }
    void SetEnableAds(bool value) { _enableAds = value; }

    // The frame rate the configuration asks for; the backend paces its frames by it.
    int TargetFrameRate() const { return _targetFrameRate; }

    // The store page: the Android link on Android, the iOS link everywhere else.
    std::string GetStoreLink() const;
    // "mailto:<contact>?subject=<about device, percent-escaped>".
    std::string GetSupportEmailString() const;
    // "<product> (<version>, <operating system>, <device model>)".
    std::string GetAboutDeviceString() const;
    bool AutoSelectNextWordWithDescription() const;

    static std::string ApplicationVersion();
    // Percent-escapes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
    static std::string EscapeDataString(const std::string& text);
    // The short date text stored for a day: "MM/dd/yyyy", the same on every device.
    static std::string ShortDateText(const DateTime& day);

    // A manager object ready for the startup sequence's templates.
    static engine::Node& CreateObject(engine::Node& parent);

private:
    void SetLastPlayedDay(const std::string& value);
    void SetPlayedDaysInARowCount(int value);
    void UpdatePlayedDaysInARow(const std::string& previousDay, const DateTime& today);

    game::AppConfigData _configData;
    game::DebugConfig _debugConfig;
    bool configurationSet_ = false;
    std::map<SystemLanguage, std::string> _databaseNames;
    bool _isReady = false;
    std::string _lastPlayedDay;
    int _ages = 0;
    int _numberOfStarts = 0;
    int _playedDaysInARowCount = 0;
    bool _gdprTermsIsConfirmed = false;
    bool _policyAndTermsIsConfirmed = false;
    bool _notShowFirstTutorial = false;
    int _targetFrameRate = 60;
};

} // namespace game
