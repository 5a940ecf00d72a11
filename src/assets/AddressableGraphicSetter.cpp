/*
 * Ties the life of a loaded sprite to whether the node's image is enabled. Two flags turn update()
 * into a two-state switch: one state waits for the image to be enabled and then loads, the other
 * waits for it to be disabled and then releases. onEnable() and onDisable() cover changes of the
 * node itself, and a finished load arrives in SetSprite().
 */
#include "assets/AddressableGraphicSetter.h"

#include "assets/AddressableAssetProvider.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/render/Sprite.h"

namespace game {

AddressableGraphicSetter::AddressableGraphicSetter(std::string addr, std::optional<engine::Color> custom)
    : address(std::move(addr)) {
    if (custom) {
        changeSourceColorToCustomOnAwake = true;
        settedToComponentOnAwake = *custom;
    }
}

AddressableGraphicSetter::~AddressableGraphicSetter() = default;

engine::Image* AddressableGraphicSetter::image() const { return node().getComponent<engine::Image>(); }

bool AddressableGraphicSetter::imageEnabled() const {
    engine::Image* im = image();
    return im && im->enabled;
}

void AddressableGraphicSetter::awake() {
    // The colour has to be remembered before the first release, which makes the image transparent;
    // SetSprite() restores it from here.
    if (engine::Image* im = image()) sourceColor = changeSourceColorToCustomOnAwake ? settedToComponentOnAwake : im->color;
    else if (changeSourceColorToCustomOnAwake) sourceColor = settedToComponentOnAwake;
    // Arms the watch for an image that is still disabled. If it is already enabled, onEnable()
    // loads at once and flips the flags.
    beginCheckWhenSpriteComponentOnEnabled = true;
}

void AddressableGraphicSetter::onEnable() {
    if (imageEnabled()) ProvideSprite();
}

void AddressableGraphicSetter::ProvideSprite() {
    if (!address.empty()) {
        graphicProvider = std::make_unique<AddressableAssetProvider>();
        graphicProvider->LoadAsset<engine::Sprite>(address, engine::bindWeak(this, &AddressableGraphicSetter::SetSprite));
    }
    // The flags flip even for an empty address, so update() does not call TryProvide() again every
    // frame.
    beginCheckWhenSpriteComponentOnDisabled = true;
    beginCheckWhenSpriteComponentOnEnabled = false;
}

void AddressableGraphicSetter::update() {
    if (beginCheckWhenSpriteComponentOnEnabled && imageEnabled()) TryProvide();
    if (beginCheckWhenSpriteComponentOnDisabled && !imageEnabled()) Release();
}

void AddressableGraphicSetter::TryProvide() {
    engine::Log::message("TryProvide");
    // An existing provider means a load is running or done, so a second one is not started.
    if (!address.empty() && image() && !graphicProvider) ProvideSprite();
}

void AddressableGraphicSetter::onDisable() {
    if (imageEnabled()) Release();
}

void AddressableGraphicSetter::Release() {
    engine::Log::message("Release");
    engine::Image* im = image();
    if (im) im->sprite.clear();
    beginCheckWhenSpriteComponentOnEnabled = true;
    beginCheckWhenSpriteComponentOnDisabled = false;
    if (graphicProvider) {
        // Destroying the holder releases the load now; its completion, if still to come, is
        // dropped with it.
        if (engine::Node* holder = graphicProvider->tempAddressableDataContainer()) {
            if (auto* ar = holder->getComponent<AutoReleaseAddressableOnDisable>(); ar && ar->release) ar->release();
            holder->destroy();
        }
        // TryProvide() loads only while this is null, so the reset is what allows the picture to
        // come back.
        graphicProvider.reset();
    }
    // Alpha 0 hides the image while it has no sprite, instead of leaving a plain coloured
    // rectangle.
    if (im) im->color = sourceColor.withAlpha(0);
}

void AddressableGraphicSetter::SetSprite(const std::shared_ptr<const engine::Sprite>& sprite) {
    engine::Image* im = image();
    // A null sprite changes nothing, so an image that was released stays transparent.
    if (!im || !sprite) return;
    im->sprite = sprite->address;
    im->color = sourceColor;
}

} // namespace game
