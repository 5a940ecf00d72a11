#pragma once
#include <cstdint>
#include <string>

namespace game {

// Starting values of a new player record.
class PlayerConfig {
public:
    static constexpr const char* kFileName = "PlayerConfig.json";

    std::int32_t Hints() const { return hints; }

    // Missing or bad values keep the defaults, with one error line naming the file.
    static PlayerConfig LoadFile(const std::string& path);
    static PlayerConfig FromJsonText(const std::string& text, const std::string& source);

    std::int32_t hints = 10;
};

} // namespace game
