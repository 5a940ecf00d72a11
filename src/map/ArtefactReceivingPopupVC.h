#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Node.h"
#include "ui/BasePopupVC.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Label;
struct Sprite;
} // namespace engine

namespace game {

class PopupTemplate;

// Presents an art the player has just earned: its picture in turning light rays with
// sparkles, its name, and a button that closes the popup (as do a tap on the background and
// the back key, once it has opened).
class ArtefactReceivingPopupVC : public BasePopupVC {
public:
    // Template values.
    engine::Prefab raysAC;             // the rays, built under parentForRays by Setup
    engine::Prefab sparklesAnimation;  // the sparkles, likewise
    engine::WeakRef<engine::Node> parentForRays;
    engine::WeakRef<engine::Label> artNameLabel;
    engine::WeakRef<engine::Image> artImg;
    engine::WeakRef<engine::Button> okBtn;
    float resizedSize = 420;

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // `artImg` may be null (no picture has arrived): the popup then shows no picture.
    // `hideCallback` may be empty. Returns this popup, for Show().
    ArtefactReceivingPopupVC* Setup(const std::string& artName, const std::shared_ptr<const engine::Sprite>& artImg,
                                    std::function<void()> hideCallback);

private:
    engine::ScopedConnection okTap_;
};

} // namespace game
