#pragma once
#include "progress/DateTime.h"

#include <string>

namespace game {

// The application's files folder: Android's files directory on a phone; on the desktop, and
// whenever the platform call fails, the persistent data folder.
class FilePathsHelper {
public:
    static std::string GetAndroidFilesDirectoryPath();
};

// A calendar date set in configuration.
struct SerializableDate {
    int day = 1, month = 1, year = 2000;
    int Day() const { return day; }
    int Month() const { return month; }
    int Year() const { return year; }
    DateTime GetDate() const { return {year, month, day, 0, 0, 0}; }
};

} // namespace game
