/*
 * Decodes percent escapes and splits a URI's query into a map of names and values.
 * ParseQueryString cuts the raw text first and decodes each piece afterwards, so an escaped "&" or
 * "=" stays part of its value.
 */
#include "services/HttpUtils.h"

#include "engine/core/Log.h"

#include <regex>

namespace game {
namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<std::string> HttpUtils::PercentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape cut off by the end of the text counts as broken, like one with a wrong digit.
        // "%41" gives 4 * 16 + 1 = 65, "A".
        const int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::optional<std::map<std::string, std::string>> HttpUtils::ParseQueryString(const std::string& uri) {
    // A value may be empty and ends before "#"; a name without "=" is skipped.
    static const std::regex pair(R"([\?&](([^&=]+)=([^&=#]*)))");
    std::map<std::string, std::string> out;
    for (auto it = std::sregex_iterator(uri.begin(), uri.end(), pair); it != std::sregex_iterator(); ++it) {
        auto name = PercentDecode((*it)[2].str());
        auto value = PercentDecode((*it)[3].str());
        if (!name || !value) {
            engine::Log::error("HttpUtils: a broken percent escape in a query");
            return std::nullopt;
        }
        // Names are compared after decoding, so "a" and "%61" are duplicates.
        if (!out.emplace(*name, *value).second) {
            engine::Log::error("HttpUtils: the query names '" + *name + "' twice");
            return std::nullopt;
        }
    }
    return out;
}

} // namespace game
