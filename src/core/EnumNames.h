#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

// Member names of an enumeration, for stored records (enumerations are stored by name) and
// logs. Each stored enumeration specialises EnumInfo with a `members` table.
template <typename E>
struct EnumInfo;

template <typename E>
std::string_view enumName(E value) {
    for (auto& [name, v] : EnumInfo<E>::members)
        if (v == value) return name;
    return {};
}

// The member with exactly this name (letter case included).
template <typename E>
std::optional<E> enumFromName(std::string_view name) {
    for (auto& [n, v] : EnumInfo<E>::members)
        if (n == name) return v;
    return std::nullopt;
}

template <typename E>
std::optional<E> enumFromNumber(long long number) {
    for (auto& [n, v] : EnumInfo<E>::members)
        if (static_cast<long long>(v) == number) return v;
    return std::nullopt;
}

} // namespace game
