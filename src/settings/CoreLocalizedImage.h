#pragma once
#include "core/SystemLanguage.h"
#include "engine/node/Component.h"
#include "engine/render/Addressables.h"

#include <map>
#include <string>

namespace game::corelib {

// The shared library's picture component: like the game's LocalizedImage, over the shared
// library's manager, and with `_useAddressables` the sprite `_imageBaseName` + language id is
// loaded through the addressable system (the image is enabled and shows it when it arrives)
// and released when this component is destroyed. `_useResources` applies only without it.
class LocalizedImage : public engine::Behaviour {
public:
    std::map<SystemLanguage, std::string> _localizedImages;  // sprite addresses
    bool _useResources = false;
    bool _useAddressables = false;
    std::string _imageBaseName;

    const std::string& LocalizedSprite() const { return _localizedSprite; }

protected:
    void start() override;
    void onDestroy() override;

private:
    engine::Routine WaitAndLocalize();

    std::string _localizedSprite;
    engine::AssetHandle<engine::Sprite> load_;
};

} // namespace game::corelib
