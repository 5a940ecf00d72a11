#pragma once
#include <map>
#include <optional>
#include <string>

namespace game {

class HttpUtils {
public:
    // The name=value pairs after each "?" or "&" of `uri`, percent-decoded ("+" stays a plus).
    // Nothing (with an error line) when a name occurs twice or a percent escape is broken.
    static std::optional<std::map<std::string, std::string>> ParseQueryString(const std::string& uri);
    // Percent-decoding; nothing for a broken escape.
    static std::optional<std::string> PercentDecode(const std::string& text);
};

} // namespace game
