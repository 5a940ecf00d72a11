/*
 * Builds the starting player values from JSON, either a file or text already in memory, by letting
 * a reader callback overwrite the defaults of a fresh object.
 */
#include "content/PlayerConfig.h"

#include "content/ConfigFieldReader.h"

namespace game {

PlayerConfig PlayerConfig::LoadFile(const std::string& path) {
    PlayerConfig c;
    ConfigFieldReader::LoadFile(path, "PlayerConfig", [&](ConfigFieldReader& r) { r.Int("hints", c.hints); });
    return c;
}

PlayerConfig PlayerConfig::FromJsonText(const std::string& text, const std::string& source) {
    PlayerConfig c;
    ConfigFieldReader::LoadText(text, source, "PlayerConfig", [&](ConfigFieldReader& r) { r.Int("hints", c.hints); });
    return c;
}

} // namespace game
