#pragma once
#include <string>
#include <string_view>

namespace testing_support {

// prefix + number ("n3"), built by appending: "n" + std::to_string(i) trips GCC 12's false
// -Wrestrict alarm inside std::string's insert.
inline std::string numbered(std::string_view prefix, int number) {
    std::string out(prefix);
    out += std::to_string(number);
    return out;
}

} // namespace testing_support
