#pragma once
#include "content/ButtonConfig.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Label;
class Node;
enum class TextAlign;
} // namespace engine

namespace game {

class AddressableAssetProvider;
class PopupTemplate;

// A general message: an optional title, one or more message texts, an optional picture and a
// column of buttons made from ButtonConfigs. A button's tap runs its Callback, then hides the
// popup; a background tap or the back key closes it too. The panel grows with its content.
class MessagePopupVC : public BasePopupVC {
public:
    engine::WeakRef<engine::Button> okBtn;         // button template (kept hidden)
    engine::WeakRef<engine::Label> titleLabel;
    engine::WeakRef<engine::Label> messageLabel;   // the first message; copies hold the others
    engine::WeakRef<engine::Image> messageImage;
    engine::WeakRef<engine::Node> messagesContainer;
    engine::WeakRef<engine::Node> buttonsContainer;
    engine::WeakRef<engine::Node> adImage;         // the "video" mark template (kept hidden)
    engine::Color orangeColor = engine::Color::rgba8(255, 170, 74);
    engine::Color brownColor = engine::Color::rgba8(128, 78, 48);

    MessagePopupVC();
    ~MessagePopupVC() override;

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // `title` empty: no title. `messageSprite`: a picture address shown at its native size
    // once it arrives; empty: none. Returns the popup.
    MessagePopupVC* Setup(const std::string& title, const std::vector<std::string>& messages,
                          std::vector<ButtonConfig> buttonConfigs, const std::string& messageSprite,
                          engine::TextAlign textAlignmentOptions);
    // Black background at two-thirds opacity.
    void SetDarkBG();

protected:
    void onDestroy() override;

private:
    void ButtonTapped(std::size_t index);
    void MakeButton(std::size_t index);

    std::vector<ButtonConfig> buttonConfigs_;
    engine::ConnectionList taps_;
    std::unique_ptr<AddressableAssetProvider> imageLoad_;
    bool answered_ = false;
};

} // namespace game
