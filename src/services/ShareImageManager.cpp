/*
 * Starts a share routine on this component and returns at once. The empty list is handled first,
 * so the random index is drawn only when there are names to pick from.
 */
#include "services/ShareImageManager.h"

#include "engine/core/Random.h"
#include "services/ShareImageHelper.h"

namespace game {

void ShareImageManager::ShareRandomImage() {
    if (shareImages.empty()) {
        startRoutine(ShareImageHelper::ShareCurrentScreen(text, subject));
        return;
    }
    const auto& name = shareImages[std::size_t(engine::Random::shared().range(0, int(shareImages.size())))];
    startRoutine(ShareImageHelper::LoadImageAndShare(text, subject, pathInResourcesFolder + name));
}

} // namespace game
