#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks), as the stored records use.
std::string Base64Encode(std::string_view bytes);
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
// Nothing when the text is not valid Base64 (wrong length, stray characters, bad padding).
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace game
