/*
 * Turns any bytes into plain ASCII and back, one byte at a time and without looking at character
 * boundaries. Unescape reverses whatever Escape writes, and also accepts lower-case digits and
 * unescaped characters, which it copies as they are.
 */
#include "progress/UriDataString.h"

namespace game {
namespace {
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
} // namespace

std::string UriDataString::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: a negative char would make c >> 4 an index outside kHex. The
    // UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> UriDataString::Unescape(std::string_view escaped) {
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '%') {
            out += escaped[i];
            continue;
        }
        // The bounds checks make a cut-off ending such as "%4" fail instead of reading past the
        // end.
        int hi = i + 1 < escaped.size() ? hexValue(escaped[i + 1]) : -1;
        int lo = i + 2 < escaped.size() ? hexValue(escaped[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

} // namespace game
