#pragma once
#include "engine/render/Addressables.h"
#include "settings/LocalizedImage.h"

#include <string>

namespace game::corelib {

// The shared library's picture component: the game's LocalizedImage over the shared library's
// manager, without its log line, and with `_useAddressables` the sprite `_imageBaseName` +
// language id is loaded through the addressable system (the image is enabled and shows it when
// it arrives) and released when this component is destroyed. `_useResources` applies only
// without it.
class LocalizedImage : public game::LocalizedImage {
public:
    bool _useAddressables = false;

protected:
    void onDestroy() override;
    bool ManagerReady() const override;
    SystemLanguage ManagerLanguage() const override;
    void ShowNamedPicture(engine::Image& image, const std::string& name) override;
    void LogChosenLanguage(SystemLanguage) const override {}

private:
    engine::AssetHandle<engine::Sprite> load_;
};

} // namespace game::corelib
