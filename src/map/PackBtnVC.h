#pragma once
#include "content/PackConfigData.h"
#include "core/ProgressStates.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Label;
class Node;
struct Sprite;
} // namespace engine

namespace game {

class DebugConfig;

// One cell of the pack list: the pack's picture and name, and what the player can do with it.
// The state shown includes the debug switches: every pack counts as opened with
// setAllPacksIsOpened, the pack numbered setPackIsCompleted counts as completed.
//
//   opened or completed   the button takes taps, the name is shown
//   opened, not completed the play marker is shown
//   completed             the completed object is shown; else closed: the lock object
// The lock and completed objects start hidden in the template; nothing here hides them.
//
// The picture arrives in a later frame; IsInitialized() turns true when it has (or when it
// failed to load and the placeholder took its place, with an error line), so the list never
// waits for a picture that will not come.
class PackBtnVC : public engine::Behaviour {
public:
    // The button is alive during the call.
    using PackBtnTouchedCallback = std::function<void(std::int32_t packNumber, const PackConfigData& packConfigData)>;

    // Template values.
    engine::WeakRef<engine::Label> packNameLabel;
    engine::WeakRef<engine::Image> bgImage;
    engine::WeakRef<engine::Button> btn;
    engine::WeakRef<engine::Node> playBtnImg;
    engine::WeakRef<engine::Node> lockState;
    engine::WeakRef<engine::Node> completedState;
    engine::WeakRef<engine::Label> packNumberLabel;  // optional: "Pack 3"
    std::string placeholderImgAddress = "packs/icon_placeholder";

    void Setup(std::int32_t packNumber, const PackConfigData& packConfigData, PackState packState,
               PackBtnTouchedCallback packBtnTouchedCallback);
    // The same with the debug switches given instead of read from the settings manager.
    void Setup(std::int32_t packNumber, const PackConfigData& packConfigData, PackState packState,
               PackBtnTouchedCallback packBtnTouchedCallback, const DebugConfig& debugConfig);

    bool IsInitialized() const { return isInitialized; }
    std::int32_t PackNumber() const { return packNumber; }
    PackState State() const { return packState; }
    bool IsOpened() const;
    bool IsCompleted() const;
    bool IsClosed() const;

    // Puts the arrived picture into bgImage; the pack counts as initialised from then on.
    void SetBackgroundImg(const std::shared_ptr<const engine::Sprite>& sprite);

protected:
    void onDestroy() override;

private:
    void RequestPicture(const std::string& address);
    void ApplyState();
    void Tapped();

    PackState packState = PackState::Closed;
    std::int32_t packNumber = 0;
    bool isInitialized = false;
    bool allPacksOpened_ = false;
    std::int32_t debugCompletedPack_ = 0;
    PackConfigData config_;
    PackBtnTouchedCallback callback_;
    engine::ScopedConnection tap_;
    std::function<void()> releasePicture_;
};

} // namespace game
