/*
 * Loads the configuration, reads the player's stored values into fields, and counts this start and
 * the run of played days. The setters for stored values compare with their field first and save on
 * a change, so Initialize fills the fields before it calls them. Each run of Initialize adds a
 * start, so it belongs once in a session. The remaining methods build the store link and the
 * support mail from the configuration.
 */
#include "settings/SettingsManager.h"
#include "settings/ThemeManager.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Node.h"
#include "engine/platform/DeviceInfo.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/ScreenReader.h"
#include "settings/LegacyDataSource.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <sys/utsname.h>

namespace game {
namespace {

constexpr const char* kProductName = "Letterbloom";
constexpr const char* kConfigFolderName = "config";

// uname names the kernel, so Android reads as "Linux" with the kernel release, not the Android
// version.
std::string operatingSystemDescription() {
    utsname u{};
    if (uname(&u) != 0) return "Unknown OS";
    return std::string(u.sysname) + " " + u.release;
}

// Turns a date into a count of days, so differences come out right over month and year ends:
// 02/29/2024 to 03/01/2024 is 1.
std::chrono::sys_days toDays(const DateTime& d) {
    return std::chrono::sys_days(std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)} /
                                 std::chrono::day{static_cast<unsigned>(d.day)});
}

} // namespace

engine::Node& SettingsManager::CreateObject(engine::Node& parent) {
    engine::Node& n = parent.addChild("SettingsManager");
    n.addComponent<SettingsManager>();
    return n;
}

// Call before Initialize, which then skips the files in the config folder. A later call does not
// update _targetFrameRate, which is copied there.
void SettingsManager::SetConfiguration(game::AppConfigData configData, game::DebugConfig debugConfig) {
    _configData = std::move(configData);
    _debugConfig = std::move(debugConfig);
    configurationSet_ = true;
}

std::string SettingsManager::ApplicationVersion() {
#ifdef LETTERBLOOM_VERSION
    return LETTERBLOOM_VERSION;
#else
    return "0.1.0";
#endif
}

// Zero padding gives a day one fixed text, such as "03/07/2024", so stored days can be compared as
// strings.
std::string SettingsManager::ShortDateText(const DateTime& day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", day.month, day.day, day.year);
    return buf;
}

engine::Routine SettingsManager::Initialize() {
    engine::Log::message("SettingsManager Initialize");
    if (!configurationSet_) {
        const std::string folder = engine::Files::join(engine::Files::packagedDataDir(), kConfigFolderName);
        _configData = game::AppConfigData::LoadFile(engine::Files::join(folder, game::AppConfigData::kFileName));
        _debugConfig = game::DebugConfig::LoadFile(engine::Files::join(folder, "DebugConfig.json"));
        configurationSet_ = true;
    }
    _targetFrameRate = _configData.Common().TargetFps();

    // Read once, so the stored day and the day count agree even if midnight passes during the
    // start.
    const DateTime today = todaySource().Date();
    const std::string todayText = ShortDateText(today);
    const bool dayStored = engine::Prefs::hasKey(k_lastPlayedDay);
    _lastPlayedDay = engine::Prefs::getString(k_lastPlayedDay, todayText);
    _ages = engine::Prefs::getInt(k_ages, 0);
    ThemeManager::Load();
    ScreenReader::Instance().Load();
    ScreenReader::Instance().FollowFocus();
    _numberOfStarts = engine::Prefs::getInt(k_numberOfStarts, 0);
    _playedDaysInARowCount = engine::Prefs::getInt(k_playedDaysInARowCount, 0);
    _gdprTermsIsConfirmed = PlayerPrefsHelper::GetBool(k_gdprTermsIsConfirmed, false);
    _policyAndTermsIsConfirmed = PlayerPrefsHelper::GetBool(k_policyAndTermsIsConfirmed, false);
    _notShowFirstTutorial = PlayerPrefsHelper::GetBool(k_notShowFirstTutorial, false);

    // Legacy data turns the flag on and stores it. Otherwise the setter gets the value just read
    // and does nothing.
    SetNotShowFirstTutorial(LegacyDataSource::Exists() ? true : _notShowFirstTutorial);
    // A stored count is the player's file: out of range reads as none, and the maximum stays.
    if (_numberOfStarts < 0) _numberOfStarts = 0;
    if (_playedDaysInARowCount < 0) _playedDaysInARowCount = 0;
    // At the maximum the same value is passed, so the addition cannot overflow and the setter
    // writes nothing.
    SetNumberOfStarts(_numberOfStarts == std::numeric_limits<int>::max() ? _numberOfStarts : _numberOfStarts + 1);

    // Copied before SetLastPlayedDay overwrites the field. It stays empty on a first start, which
    // keeps the default of today from passing for a stored day.
    const std::string previousDay = dayStored ? _lastPlayedDay : std::string();
    // SetLastPlayedDay below would see an equal value and return without writing, hence the direct
    // write here.
    if (!dayStored) {
        // The default already reads as today; store it all the same.
        engine::Prefs::setString(k_lastPlayedDay, todayText);
        engine::Prefs::save();
    }
    SetLastPlayedDay(todayText);
    // Needs the clamped count from above, since the new count is built on it.
    UpdatePlayedDaysInARow(previousDay, today);

    _isReady = true;
    engine::Log::message("SettingsManager Initialized ");
    // The ready flag is already set, but whoever awaits the routine goes on a frame later. This
    // co_await also makes the function a coroutine.
    co_await engine::nextFrame();
}

void SettingsManager::UpdatePlayedDaysInARow(const std::string& previousDay, const DateTime& today) {
    // Yesterday continues the run, today keeps it, anything else (a gap, no day, a day that
    // does not read) starts a new one.
    int count = 1;
    if (auto previous = DateTime::ParseInvariant(previousDay)) {
        // With a stored count of 4, a gap of 1 gives 5 and a gap of 0 keeps 4. A gap of 3, or a
        // negative one after the clock was set back, leaves 1.
        const auto gap = (toDays(today) - toDays(*previous)).count();
        // A second start on the same day must not add to the run; the lower bound turns a missing
        // or zero count into 1.
        if (gap == 0) count = std::max(_playedDaysInARowCount, 1);
        if (gap == 1)
            count = _playedDaysInARowCount == std::numeric_limits<int>::max() ? _playedDaysInARowCount
                                                                               : _playedDaysInARowCount + 1;
    } else if (!previousDay.empty()) {
        // An empty day is the normal first start and is not logged.
        engine::Log::error("SettingsManager: stored day '" + previousDay + "' is not a date; the day count restarts");
    }
    SetPlayedDaysInARowCount(count);
}

void SettingsManager::SetLastPlayedDay(const std::string& value) {
    if (value == _lastPlayedDay) return;
    _lastPlayedDay = value;
    engine::Prefs::setString(k_lastPlayedDay, value);
    engine::Prefs::save();
}

void SettingsManager::SetAges(int value) {
    if (value == _ages) return;
    _ages = value;
    engine::Prefs::setInt(k_ages, value);
    engine::Prefs::save();
}

void SettingsManager::SetNumberOfStarts(int value) {
    if (value == _numberOfStarts) return;
    _numberOfStarts = value;
    engine::Prefs::setInt(k_numberOfStarts, value);
    engine::Prefs::save();
}

void SettingsManager::SetPlayedDaysInARowCount(int value) {
    // An equal value is still written while the key is absent, so the key exists after the first
    // call.
    if (value == _playedDaysInARowCount && engine::Prefs::hasKey(k_playedDaysInARowCount)) return;
    _playedDaysInARowCount = value;
    engine::Prefs::setInt(k_playedDaysInARowCount, value);
    engine::Prefs::save();
}

void SettingsManager::SetGdprTermsIsConfirmed(bool value) {
    if (value == _gdprTermsIsConfirmed) return;
    _gdprTermsIsConfirmed = value;
    PlayerPrefsHelper::SetBool(k_gdprTermsIsConfirmed, value);
    engine::Prefs::save();
}

void SettingsManager::SetPolicyAndTermsIsConfirmed(bool value) {
    if (value == _policyAndTermsIsConfirmed) return;
    _policyAndTermsIsConfirmed = value;
    PlayerPrefsHelper::SetBool(k_policyAndTermsIsConfirmed, value);
    engine::Prefs::save();
}

void SettingsManager::SetNotShowFirstTutorial(bool value) {
    if (value == _notShowFirstTutorial) return;
    _notShowFirstTutorial = value;
    PlayerPrefsHelper::SetBool(k_notShowFirstTutorial, value);
    engine::Prefs::save();
}

// Every build that is not for Android gets the iOS link, desktop ones included.
std::string SettingsManager::GetStoreLink() const {
#if defined(__ANDROID__)
    return _configData.Common().AppLinkAndroid();
#else
    return _configData.Common().AppLinkIos();
#endif
}

// Works byte by byte, so a UTF-8 character of several bytes becomes several escapes: "é" gives
// "%C3%A9". The unsigned char keeps the table index below within 0 to 15 for bytes above 127.
std::string SettingsManager::EscapeDataString(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: "(" is 0x28, so 2 and then 8 give "%28".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string SettingsManager::GetAboutDeviceString() const {
    return std::string(kProductName) + " (" + ApplicationVersion() + ", " + operatingSystemDescription() + ", " +
           engine::DeviceInfo::deviceModel() + ")";
}

std::string SettingsManager::GetSupportEmailString() const {
    // The device text holds spaces, commas and brackets, so it is escaped to stay one subject
    // value. The address is inserted as configured.
    return "mailto:" + _configData.Common().ContactEmail() + "?subject=" + EscapeDataString(GetAboutDeviceString());
}

bool SettingsManager::AutoSelectNextWordWithDescription() const {
    return _configData.GameConfig().AutoSelectNextWordWithDescription();
}

} // namespace game
