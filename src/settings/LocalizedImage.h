#pragma once
#include "core/SystemLanguage.h"
#include "engine/node/Component.h"

#include <map>
#include <string>

namespace game {

// Shows the picture of the current language in the image on its node, once the localization
// manager is initialised: the entry of `_localizedImages` for the language (none when it has
// no entry), or, with `_useResources`, the sprite `_imageBaseName` + language id.
class LocalizedImage : public engine::Behaviour {
public:
    std::map<SystemLanguage, std::string> _localizedImages;  // sprite addresses
    bool _useResources = false;
    std::string _imageBaseName;

protected:
    void start() override;

private:
    engine::Routine WaitAndLocalize();

    std::string _localizedSprite;
};

} // namespace game
