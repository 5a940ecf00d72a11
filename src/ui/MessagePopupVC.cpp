/*
 * Builds a message popup in code and fills it for one showing. BuildPrefab stacks title, messages,
 * picture and buttons in a column and leaves weak references to them in the view, so it has to run
 * before Setup. Setup drops or hides the parts it has no content for, and clones the first message
 * label and the hidden button as often as needed. Each tap carries an index into buttonConfigs_,
 * through which ButtonTapped finds the callback to run before it hides the popup. The picture
 * arrives later through imageLoad_, which is released in onDestroy.
 */
#include "ui/MessagePopupVC.h"

#include "assets/AddressableAssetProvider.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/render/Sprite.h"
#include "settings/LocalizedText.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupSound.h"
#include "ui/PopupsController.h"

namespace game {

using engine::Node;
using Look = GamePopupLook;

namespace {

// Children get the size the layout works out, and spare room is not shared out by force: a child
// widens only if its LayoutElement asks for it, as fillWidth does. The group is returned so that
// the caller can still adjust it.
engine::VerticalLayoutGroup& column(Node& n, float spacing) {
    auto& g = n.addComponent<engine::VerticalLayoutGroup>();
    g.spacing = spacing;
    g.childAlignment = engine::Alignment::UpperCenter;
    g.childControlWidth = g.childControlHeight = true;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    return g;
}

void fillWidth(Node& n) { n.addComponent<engine::LayoutElement>().flexibleWidth = 1; }

engine::Label& messageText(Node& parent) {
    Node& n = parent.addChild("Message");
    fillWidth(n);
    auto& l = n.addComponent<engine::Label>();
    l.fontSize = 46;
    l.color = Look::kInk;
    l.lineSpacing = 1.1f;
    return l;
}

} // namespace

// Both are defined here because imageLoad_ is a unique_ptr to a type the header only
// forward-declares, and destroying it needs the complete type.
MessagePopupVC::MessagePopupVC() = default;
MessagePopupVC::~MessagePopupVC() = default;

Node& MessagePopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<MessagePopupVC>(parent, "MessagePopup", {900, 400});
    auto* vc = f.root->getComponent<MessagePopupVC>();
    Node& body = *f.body;
    // The panel grows with what Setup leaves in it.
    auto& g = column(body, 34);
    g.padding = {60, 60, 72, 64};
    // The height follows the column's preferred height, so the 400 given to the frame is only a
    // starting value.
    body.addComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

    Node& title = body.addChild("Title");
    fillWidth(title);
    auto& tl = title.addComponent<engine::Label>();
    tl.fontSize = 60;
    tl.color = engine::Color::rgba8(226, 84, 60);
    vc->titleLabel = &tl;

    Node& messages = body.addChild("Messages");
    fillWidth(messages);
    column(messages, 20);
    vc->messagesContainer = &messages;
    vc->messageLabel = &messageText(messages);

    Node& picture = body.addChild("Picture");
    auto& img = picture.addComponent<engine::Image>();
    img.preserveAspect = true;
    img.raycastTarget = false;
    picture.setActive(false);  // until its sprite has come
    vc->messageImage = &img;

    Node& buttons = body.addChild("Buttons");
    fillWidth(buttons);
    auto& bg = column(buttons, 26);
    bg.padding.top = 16;  // a little more air between the text and the answers
    bg.childAlignment = engine::Alignment::UpperCenter;
    // Overrides what column() set: the buttons keep their own size, 660 by 140 as in the template.
    bg.childControlWidth = bg.childControlHeight = false;
    vc->buttonsContainer = &buttons;
    auto& ok = Look::PillButton(buttons, "OkBtn", LocalizedText::T("kOk"), Look::ButtonStyle::Tinted, {660, 140}, {},
                                vc->orangeColor);
    ok.node().setActive(false);
    vc->okBtn = &ok;

    // The video mark, placed on a button's left end.
    Node& mark = Look::Place(*f.root, "AdImage", {88, 88}, {74, 8}, {0, 0.5f});
    mark.addComponent<engine::Image>().sprite = "popups/video_mark";
    mark.getComponent<engine::Image>()->raycastTarget = false;
    mark.addComponent<engine::LayoutElement>().ignoreLayout = true;
    mark.setActive(false);
    vc->adImage = &mark;
    return *f.root;
}

PopupTemplate MessagePopupVC::Template() {
    return PopupTemplate::Of<MessagePopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

MessagePopupVC* MessagePopupVC::Setup(const std::string& title, const std::vector<std::string>& messages,
                                      std::vector<ButtonConfig> buttonConfigs, const std::string& messageSprite,
                                      engine::TextAlign textAlignmentOptions) {
    SetupPopup(nullptr);
    SetHideOnBgTapEnabled(true);

    if (auto* t = titleLabel.get()) {
        if (title.empty()) t->node().destroy();
        else t->setText(title);
    }

    if (auto* first = messageLabel.get()) {
        if (messages.empty()) {
            first->node().destroy();
            if (auto* c = messagesContainer.get()) c->setActive(false);
        } else {
            // The first text reuses the template's label and the others are clones appended in
            // order: three messages give one original and two copies. A single empty string still
            // counts as a message and keeps its label.
            first->setText(messages[0]);
            first->align = textAlignmentOptions;
            Node* container = messagesContainer.get();
            for (std::size_t i = 1; i < messages.size() && container; ++i) {
                Node& copy = container->addChild(first->node().clone());
                auto* l = copy.getComponent<engine::Label>();
                l->setText(messages[i]);
                l->align = textAlignmentOptions;
            }
        }
    }

    if (auto* img = messageImage.get()) {
        if (messageSprite.empty()) {
            img->node().destroy();
        } else {
            // Held in a member because the load can outlast Setup; a local provider would be
            // destroyed on leaving this block.
            imageLoad_ = std::make_unique<AddressableAssetProvider>();
            // The sprite may come after the image is gone, so the callback holds it weakly.
            // Without an image or a sprite it does nothing, and the picture stays hidden.
            engine::WeakRef<engine::Image> target(img);
            imageLoad_->LoadAsset<engine::Sprite>(messageSprite, [target](std::shared_ptr<const engine::Sprite> s) {
                engine::Image* im = target.get();
                if (!im || !s) return;
                im->sprite = s->address;
                auto& le = im->node().getComponent<engine::LayoutElement>()
                               ? *im->node().getComponent<engine::LayoutElement>()
                               : im->node().addComponent<engine::LayoutElement>();
                // The body's column controls its children's size, so the native size must also be
                // given as the preferred size; setSize alone would not survive the next layout
                // pass.
                le.preferredWidth = s->size().x;
                le.preferredHeight = s->size().y;
                im->node().setSize(s->size());
                im->node().setActive(true);
            });
        }
    }

    // Stored before the loop because MakeButton, and later ButtonTapped, read the configs by
    // index. Reordering the list afterwards would make a tap run another button's callback.
    buttonConfigs_ = std::move(buttonConfigs);
    if (buttonConfigs_.empty()) {
        if (auto* b = okBtn.get()) b->node().destroy();
        if (auto* c = buttonsContainer.get()) c->setActive(false);
    } else {
        for (std::size_t i = 0; i < buttonConfigs_.size(); ++i) MakeButton(i);
    }
    return this;
}

void MessagePopupVC::MakeButton(std::size_t index) {
    engine::Button* tmpl = okBtn.get();
    Node* container = buttonsContainer.get();
    if (!tmpl || !container) {
        engine::Log::error("MessagePopupVC: button template missing; button left out");
        return;
    }
    const ButtonConfig& config = buttonConfigs_[index];
    Node& b = container->addChild(tmpl->node().clone());
    b.setName("Button" + std::to_string(index));
    b.setActive(true);
    auto* label = b.find("Label") ? b.find("Label")->getComponent<engine::Label>() : nullptr;
    auto* face = b.getComponent<engine::Image>();
    if (label) label->setText(config.Title);
    switch (config.Color) {
    case ButtonColor::Brown:
        if (face) face->color = brownColor;
        if (label) label->color = engine::Color(1, 1, 1, 1);
        break;
    case ButtonColor::Orange:
        if (face) face->color = orangeColor;
        if (label) {
            label->color = brownColor;
            // Dark text on a light face: a light edge below instead of a dark shadow.
            label->shadowColor = engine::Color(1, 1, 1, 0.4f);
            label->shadowOffset = {0, -2};
        }
        break;
    }
    if (config.AdImgIsActive) {
        if (Node* mark = adImage.get()) {
            Node& m = b.addChild(mark->clone());
            m.setActive(true);
            // Keep the text clear of the mark.
            if (label) {
                // Narrowing by 90 and moving right by half of that keeps the right edge in place,
                // given a centred pivot: a label from -300 to 300 becomes 510 wide around 45, so
                // it runs from -210 to 300.
                auto& r = label->node().rect();
                r.sizeDelta.x -= 90;
                r.anchoredPosition.x += 45;
            }
        }
    }
    auto* button = b.getComponent<engine::Button>();
    engine::WeakRef<MessagePopupVC> self(this);
    taps_ += button->onClick.connect([self, index] {
        if (auto* p = self.get()) p->ButtonTapped(index);
    });
}

void MessagePopupVC::ButtonTapped(std::size_t index) {
    // One answer per popup: a second tap while it hides must not run a second callback.
    if (answered_ || IsHiding() || index >= buttonConfigs_.size()) return;
    answered_ = true;
    PopupSound::Play(SoundNames::kButtonClick);
    engine::WeakRef<MessagePopupVC> self(this);
    // Copied so that the function outlives the popup if the callback destroys it; the weak
    // reference then tells whether there is still something to hide. An empty callback just closes
    // the popup.
    auto callback = buttonConfigs_[index].Callback;
    if (callback) callback();
    if (auto* p = self.get()) p->Hide();
}

void MessagePopupVC::SetDarkBG() {
    if (auto* bg = popupBg.get()) bg->color = engine::Color(0, 0, 0, 0.6666667f);
}

void MessagePopupVC::onDestroy() {
    if (imageLoad_) {
        // The holder node is reached through the provider, so it has to be destroyed before the
        // provider is released.
        if (Node* holder = imageLoad_->tempAddressableDataContainer()) holder->destroy();
        imageLoad_.reset();
    }
}

} // namespace game
