/*
 * Works out which folder to search for the older edition's data, without checking that it exists.
 * PlatformLegacyDataPathGetter chooses one getter at compile time: the desktop one tries the
 * configured folder, then the environment, then a default, and the Android one derives its answer
 * from the files directory. An empty string means that no folder is known.
 */
#include "progress/LegacyDataFolder.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "progress/FilePathsHelper.h"

#include <cstdlib>
#include <filesystem>

namespace game {
namespace {
std::string& configuredFolder() {
    static std::string folder;
    return folder;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
} // namespace

std::string AndroidCoronaFilesSavePathGetter::GetPath() const {
    std::string files = FilePathsHelper::GetAndroidFilesDirectoryPath();
    if (files.empty()) return {};
    engine::Log::message("androidFilesDirectoryPath= " + files);
    // The parent of the files directory is taken as the package folder: "/data/x/files" gives
    // "/data/x", so the result is "/data/x/app_data".
    std::string package = std::filesystem::path(files).parent_path().string();
    engine::Log::message("currentPackagePath = " + package);
    return engine::Files::join(package, "app_data");
}

void DesktopLegacyDataFolder::SetPath(std::string folder) { configuredFolder() = std::move(folder); }

std::string DesktopLegacyDataFolder::DefaultPath() {
    std::string xdg = env("XDG_DATA_HOME");
    if (xdg.empty()) {
        std::string home = env("HOME");
        if (home.empty()) return {};
        xdg = engine::Files::join(home, ".local/share");
    }
    return engine::Files::join(xdg, "lexicove");
}

std::string DesktopLegacyDataFolder::GetPath() const {
    if (!configuredFolder().empty()) return configuredFolder();
    if (std::string e = env(kEnv); !e.empty()) return e;
    return DefaultPath();
}

const LegacyDataPathGetter& PlatformLegacyDataPathGetter() {
#if defined(__ANDROID__)
    static const AndroidCoronaFilesSavePathGetter getter;
#else
    static const DesktopLegacyDataFolder getter;
#endif
    return getter;
}

} // namespace game
