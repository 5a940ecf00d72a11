/*
 * Fills one pack's button: labels, picture, state marks and the tap. Setup stores the pack's
 * values first, because ApplyState and Tapped read them, then requests the picture, which may
 * arrive later and set isInitialized. The stored state and two debug values are combined in
 * IsOpened, IsCompleted and IsClosed, so looks and taps follow the same answers. The picture's
 * handle is kept until the next request or the button's destruction.
 */
#include "map/PackBtnVC.h"

#include "core/DebugConfig.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/render/Addressables.h"
#include "engine/render/Sprite.h"
#include "settings/LocalizedText.h"
#include "settings/SettingsManager.h"

namespace game {

namespace {
// Puts the number in place of the first "{0}": "Pack {0}" with 3 becomes "Pack 3". A text without
// the mark comes back unchanged.
std::string withNumber(std::string text, std::int32_t n) {
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}
} // namespace

void PackBtnVC::Setup(std::int32_t number, const PackConfigData& config, PackState state,
                      PackBtnTouchedCallback callback) {
    SettingsManager* settings = SettingsManager::Instance();
    DebugConfig none;
    Setup(number, config, state, std::move(callback), settings ? settings->DebugConfig() : none);
}

void PackBtnVC::Setup(std::int32_t number, const PackConfigData& config, PackState state,
                      PackBtnTouchedCallback callback, const DebugConfig& debug) {
    packNumber = number;
    packState = state;
    config_ = config;
    callback_ = std::move(callback);
    allPacksOpened_ = debug.AllPacksIsOpened();
    debugCompletedPack_ = debug.PackIsCompleted();

    if (engine::Label* name = packNameLabel.get()) name->setText(LocalizedText::T(config.NameKey()));
    if (engine::Label* n = packNumberLabel.get()) n->setText(withNumber(LocalizedText::T("kPackNumber"), number));
    // Cleared before the request, because a picture completing during the call sets it again.
    isInitialized = false;
    RequestPicture(config.IconImgAddress());
    ApplyState();
    if (engine::Button* b = btn.get()) tap_ = b->onClick.connect([this] { Tapped(); });
}

// With allPacksOpened_ set, a closed pack counts as opened and no longer as closed. A completed
// pack then counts as opened too, so ApplyState also checks IsCompleted before it shows the play
// image.
bool PackBtnVC::IsOpened() const { return packState == PackState::Opened || allPacksOpened_; }
bool PackBtnVC::IsCompleted() const { return packState == PackState::Completed || debugCompletedPack_ == packNumber; }
bool PackBtnVC::IsClosed() const { return packState == PackState::Closed && !allPacksOpened_; }

void PackBtnVC::ApplyState() {
    const bool playable = IsOpened() || IsCompleted();
    if (engine::Button* b = btn.get()) b->interactable = playable;
    if (engine::Label* name = packNameLabel.get()) name->node().setActive(playable);
    if (engine::Node* play = playBtnImg.get()) play->setActive(IsOpened() && !IsCompleted());
    if (IsCompleted()) {
        if (engine::Node* done = completedState.get()) done->setActive(true);
    } else if (IsClosed()) {
        if (engine::Node* lock = lockState.get()) lock->setActive(true);
    }
}

void PackBtnVC::Tapped() {
    // The button is not interactable on a closed pack; this guards a state changed meanwhile.
    if (!(IsOpened() || IsCompleted())) return;
    if (callback_) callback_(packNumber, config_);
}

void PackBtnVC::RequestPicture(const std::string& address) {
    // The previous picture is released first, so the button holds at most one handle at a time.
    if (releasePicture_) releasePicture_();
    releasePicture_ = nullptr;
    auto handle = engine::Addressables::shared().loadSprite(address);
    releasePicture_ = [handle]() mutable { handle.release(); };
    engine::WeakRef<PackBtnVC> self(this);
    std::string placeholder = placeholderImgAddress;
    // The load can finish after the button is destroyed, so the callback looks it up again and
    // does nothing when it is gone.
    handle.onCompleted([self, address, placeholder](const engine::AssetHandle<engine::Sprite>& h) {
        PackBtnVC* vc = self.get();
        if (!vc) return;
        if (auto sprite = h.result()) {
            vc->SetBackgroundImg(sprite);
            return;
        }
        engine::Log::error("Pack " + std::to_string(vc->packNumber) + ": picture '" + address +
                           "' did not load; showing the placeholder");
        // A failed load also ends the wait: isInitialized becomes true with the placeholder in
        // place.
        if (engine::Image* img = vc->bgImage.get()) img->sprite = placeholder;
        vc->isInitialized = true;
    });
}

void PackBtnVC::SetBackgroundImg(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (!sprite) return;
    if (engine::Image* img = bgImage.get()) img->sprite = sprite->address;
    isInitialized = true;
}

void PackBtnVC::onDestroy() {
    if (releasePicture_) releasePicture_();
    releasePicture_ = nullptr;
}

} // namespace game
