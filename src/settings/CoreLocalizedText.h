#pragma once
#include "settings/LocalizedText.h"

#include <cstdint>
#include <string>

namespace game::corelib {

// The shared library's text component: the game's LocalizedText over the shared library's
// manager.
class LocalizedText : public game::LocalizedText {
public:
    // The text of `key`, or the key itself when there is no manager or no such key.
    static std::string T(const std::string& key);
    // The text of `key` with its plural part chosen for `qty`.
    static std::string T_Q(const std::string& key, std::int64_t qty);

protected:
    bool ManagerReady() const override;
    std::string Lookup(const std::string& key) const override { return T(key); }
};

} // namespace game::corelib
