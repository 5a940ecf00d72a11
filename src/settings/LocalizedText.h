#pragma once
#include "engine/node/Component.h"

#include <cstdint>
#include <string>

namespace game {

// Replaces the text of the label on its node, taken as a key, by the key's text in the current
// language. Localizes once in its life (as soon as the localization manager is initialised),
// so a language switch reaches a text only when its scene is built again.
class LocalizedText : public engine::Behaviour {
public:
    // The text of `key`, or the key itself when there is no manager or no such key.
    static std::string T(const std::string& key);
    // The text of `key` with its "{0}" filled in by `value`.
    static std::string T(const std::string& key, const std::string& value);
    // The text of `key` with its plural part chosen for `qty`.
    static std::string T_Q(const std::string& key, std::int64_t qty);

    bool Localized() const { return _localized; }

protected:
    void onEnable() override;
    void start() override;
    // The manager this text follows (the game's; the shared library's text follows its own).
    virtual bool ManagerReady() const;
    virtual std::string Lookup(const std::string& key) const { return T(key); }

private:
    engine::Routine WaitAndLocalize();
    void Localize();

    bool _localized = false;
};

} // namespace game
