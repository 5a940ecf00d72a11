#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/BasePopupVC.h"

#include <string>

namespace engine {
class Label;
class Node;
} // namespace engine

namespace game {

class PopupTemplate;

// A short notice in a small panel: the tutorial's messages and the no-internet notice. The
// panel's height follows the text.
class InfoPopupVC : public BasePopupVC {
public:
    static constexpr const char* kNoInternetMessageKey = "kNoInternetMessage";

    engine::WeakRef<engine::Label> messageLabel;
    engine::WeakRef<engine::Node> panel;  // the panel that carries the message
    engine::Vec2 bubbleOffset{0, 0};  // kept for the caller; the panel stays centred

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    InfoPopupVC* Setup(const std::string& message, engine::Vec2 bubbleOffset);
    void UpdateMessage(const std::string& message);

    // Sets `infoPopupVC` up as the no-internet notice, closable by a background tap or the back
    // key, and shows it. Returns it; null (logged) for a null popup.
    static InfoPopupVC* SetupNoInternetPopup(InfoPopupVC* infoPopupVC);
};

} // namespace game
