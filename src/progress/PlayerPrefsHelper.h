#pragma once
#include "progress/DateTime.h"

#include <string>

namespace game {

// Booleans and dates in the stored preferences: booleans as the integers 1 and 0 (true only
// when exactly 1), dates as invariant text.
class PlayerPrefsHelper {
public:
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetDateTime(const std::string& key, const DateTime& dateTime);
    // The default when the key is missing or empty; also when the text does not parse (one
    // error line), where the platform would throw.
    static DateTime GetDateTime(const std::string& key, const DateTime& defaultValue);
};

} // namespace game
