/*
 * Maps booleans and dates onto the integer and string preferences; the setters do not flush, so
 * writing to disk is left to a separate Prefs save.
 */
#include "progress/PlayerPrefsHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace game {

void PlayerPrefsHelper::SetBool(const std::string& key, bool value) { engine::Prefs::setInt(key, value ? 1 : 0); }

bool PlayerPrefsHelper::GetBool(const std::string& key, bool defaultValue) {
    // The default travels as 1 or 0 and is compared like a stored value; a stored 2 therefore
    // reads as false.
    return engine::Prefs::getInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsHelper::SetDateTime(const std::string& key, const DateTime& dateTime) {
    engine::Prefs::setString(key, dateTime.ToInvariantString());
}

DateTime PlayerPrefsHelper::GetDateTime(const std::string& key, const DateTime& defaultValue) {
    std::string text = engine::Prefs::getString(key, "");
    if (text.empty()) return defaultValue;
    if (auto d = DateTime::ParseInvariant(text)) return *d;
    engine::Log::error("PlayerPrefsHelper: '" + text + "' under " + key + " is not a date");
    return defaultValue;
}

} // namespace game
