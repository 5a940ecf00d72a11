/*
 * Finds a name for the device by trying the DMI product name, then the host name, then the fixed
 * word "Desktop", and caches the result on first use.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/core/Files.h"

#include <optional>
#include <unistd.h>

namespace engine {
namespace {
std::optional<std::string>& overrideModel() {
    static std::optional<std::string> m;
    return m;
}
std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}
} // namespace

std::string DeviceInfo::deviceModel() {
    // Looked at before the cache, so an override works even after the real name was read.
    if (overrideModel()) return *overrideModel();
    // Read once: the answer cannot change during a run.
    static const std::string model = [] {
        if (auto t = Files::readText("/sys/devices/virtual/dmi/id/product_name")) {
            std::string s = trimmed(*t);
            if (!s.empty()) return s;
        }
        char host[256] = {};
        // The last byte of the zeroed buffer is held back, so a host name that is cut off still
        // ends in a zero.
        if (gethostname(host, sizeof host - 1) == 0 && host[0]) return std::string(host);
        return std::string("Desktop");
    }();
    return model;
}

void DeviceInfo::setDeviceModelForTests(std::string model) { overrideModel() = std::move(model); }

} // namespace engine
