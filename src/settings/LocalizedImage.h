#pragma once
#include "core/SystemLanguage.h"
#include "engine/node/Component.h"

#include <map>
#include <string>

namespace engine {
class Image;
}

namespace game {

// Shows the picture of the current language in the image on its node, once the localization
// manager is initialised: the entry of `_localizedImages` for the language (none when it has
// no entry), or, with `_useResources`, the sprite `_imageBaseName` + language id.
class LocalizedImage : public engine::Behaviour {
public:
    std::map<SystemLanguage, std::string> _localizedImages;  // sprite addresses
    bool _useResources = false;
    std::string _imageBaseName;

    const std::string& LocalizedSprite() const { return _localizedSprite; }

protected:
    void start() override;
    // The manager this picture follows (the game's; the shared library's picture follows its own).
    virtual bool ManagerReady() const;
    virtual SystemLanguage ManagerLanguage() const;
    // The picture named `_imageBaseName` + language id; from the built-in sprites here.
    virtual void ShowNamedPicture(engine::Image& image, const std::string& name);
    // Logs the language a picture of `_localizedImages` was chosen for.
    virtual void LogChosenLanguage(SystemLanguage language) const;

    std::string _localizedSprite;

private:
    engine::Routine WaitAndLocalize();
};

} // namespace game
