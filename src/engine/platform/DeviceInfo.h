#pragma once
#include <string>

namespace engine {

// What the platform tells about the device.
class DeviceInfo {
public:
    // The device's model name ("Pixel 7" on a phone; the machine's product name or host name on
    // a desktop). Tests may set it.
    static std::string deviceModel();
    static void setDeviceModelForTests(std::string model);
};

} // namespace engine
