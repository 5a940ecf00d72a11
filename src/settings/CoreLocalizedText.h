#pragma once
#include "engine/node/Component.h"

#include <cstdint>
#include <string>

namespace game::corelib {

// The shared library's text component: like the game's LocalizedText, over the shared
// library's manager, which it checks once per frame until that is ready.
class LocalizedText : public engine::Behaviour {
public:
    // The text of `key`, or the key itself when there is no manager or no such key.
    static std::string T(const std::string& key);
    // The text of `key` with its plural part chosen for `qty`.
    static std::string T_Q(const std::string& key, std::int64_t qty);

    bool Localized() const { return _localized; }

protected:
    void onEnable() override;
    void start() override;

private:
    engine::Routine WaitAndLocalize();
    void Localize();

    bool _localized = false;
};

} // namespace game::corelib
