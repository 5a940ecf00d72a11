#pragma once
// Shared by the fuzz targets: quiet logs and a scratch folder on a memory file system.
#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz_support {

// Once per process: the log keeps to itself (a line per input would dominate the run).
inline void quiet() {
    static const bool done = [] {
        engine::Log::setEchoToStderr(false);
        return true;
    }();
    (void)done;
}

// A folder of this process's own, on /dev/shm when there is one (writes there cost no disk).
inline const std::string& scratchDir() {
    static const std::string dir = [] {
        std::string base = engine::Files::isDirectory("/dev/shm") ? "/dev/shm" : engine::Files::temporaryDir();
        std::string d = base + "/letterbloom-fuzz-" + std::to_string(::getpid());
        engine::Files::createDirectories(d);
        return d;
    }();
    return dir;
}

// Once per process: the scratch folder is the persistent data folder, for the readers that
// find their files there.
inline void useScratchAsDataFolder() {
    static const bool done = [] {
        engine::Files::setPersistentDataDir(scratchDir());
        return true;
    }();
    (void)done;
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzz_support
