#pragma once
#include "engine/core/Math.h"
#include "engine/node/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Image;
struct Sprite;
} // namespace engine

namespace game {

class AddressableAssetProvider;

// Shows a picture loaded by address on its node's image while the image is shown, and releases
// it when the image is hidden or the node goes away. The address (and the custom colour) are
// given at construction, as the scene sets them before the object wakes.
class AddressableGraphicSetter : public engine::Behaviour {
public:
    explicit AddressableGraphicSetter(std::string address = {}, std::optional<engine::Color> customColorOnAwake = {});
    ~AddressableGraphicSetter() override;

    std::string address;
    bool changeSourceColorToCustomOnAwake = false;
    engine::Color settedToComponentOnAwake{1, 1, 1, 1};
    engine::Color sourceColor{1, 1, 1, 1};
    bool beginCheckWhenSpriteComponentOnEnabled = false;
    bool beginCheckWhenSpriteComponentOnDisabled = false;

    void ProvideSprite();
    void TryProvide();
    void Release();
    void SetSprite(const std::shared_ptr<const engine::Sprite>& sprite);

protected:
    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    engine::Image* image() const;
    bool imageEnabled() const;
    std::unique_ptr<AddressableAssetProvider> graphicProvider;
};

} // namespace game
