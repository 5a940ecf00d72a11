/*
 * Assembles the node tree that standard popups share and attaches the animator for the chosen
 * motion. BuildFrame creates root, background and body; the caller adds the view to the root, and
 * Wire then connects view, animator and frame. Both steps need the same Motion, because the tails
 * that Wire looks up exist only in a Pop frame.
 */
#include "ui/PopupPrefab.h"

#include "engine/node/EventTrigger.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/ScreenFill.h"
#include "ui/PopupFit.h"
#include "ui/PopupPopAnimator.h"
#include "ui/PopupScaleAnimator.h"
#include "ui/PopupSlideInAnimator.h"

namespace game {
namespace {

engine::Node& tail(engine::Node& body, int i) {
    // Left, top, right, bottom: each a small diamond half hidden behind the bubble's edge.
    static const engine::Vec2 anchors[4] = {{0, 0.5f}, {0.5f, 1}, {1, 0.5f}, {0.5f, 0}};
    // Wire finds the tails by this name, so the two spellings must match.
    engine::Node& t = body.addChild("Tail" + std::to_string(i));
    t.rect().anchorMin = t.rect().anchorMax = anchors[i];
    // Turned by 45 degrees, the square measures about 79 from corner to corner, so roughly 40
    // units stick out past the edge.
    t.setSize({56, 56});
    t.rect().localRotation = 45;
    auto& img = t.addComponent<engine::Image>();
    img.sprite = "ui/white";  // a sprite, so that it is drawn turned
    img.color = engine::Color::rgba8(255, 255, 255);
    img.raycastTarget = false;
    t.setAsFirstSibling();  // drawn behind the bubble's face
    return t;
}

} // namespace

PopupFrame PopupPrefab::BuildFrame(engine::Node& parent, const std::string& name, engine::Vec2 bodySize, Motion motion) {
    PopupFrame f;
    f.root = &parent.addChild(name);
    f.root->rect().stretchToFill();
    // First, so that the view finds it when it makes itself invisible on creation.
    f.root->addComponent<engine::CanvasGroup>();

    // Added before the body, so it lies behind it.
    f.bg = &f.root->addChild("Bg");
    f.bg->rect().stretchToFill();
    f.bg->addComponent<engine::ScreenFill>();
    auto& bg = f.bg->addComponent<engine::Image>();
    // A Pop popup's background is fully transparent but still there, since it also takes the taps
    // outside the bubble. The others darken the screen at 120 of 255, about 47 percent.
    bg.color = motion == Motion::Pop ? engine::Color(0, 0, 0, 0) : engine::Color::rgba8(70, 36, 48, 120);
    f.bg->addComponent<engine::EventTrigger>();

    f.body = &f.root->addChild("Body");
    f.body->setSize(bodySize);
    auto& face = f.body->addComponent<engine::Image>();
    if (motion == Motion::Pop) {
        face.color = engine::Color::rgba8(255, 255, 255);
        face.cornerRadius = 36;
        for (int i = 0; i < 4; ++i) tail(*f.body, i);
    } else {
        face.sprite = "ui/panel";
        face.type = engine::Image::Type::Sliced;
        face.color = engine::Color::rgba8(255, 250, 242);
        face.cornerRadius = 48;
    }
    return f;
}

void PopupPrefab::Wire(BasePopupVC& view, const PopupFrame& f, Motion motion) {
    view.popupBg = f.bg->getComponent<engine::Image>();
    switch (motion) {
    case Motion::Scale: {
        auto& a = f.root->addComponent<PopupScaleAnimator>();
        a.popupBody = f.body;
        // PopupFit must sit on the same node as the animator, whose Show looks for it there and
        // grows to scale 1 if it finds none.
        f.root->addComponent<PopupFit>().popupBody = f.body;
        break;
    }
    case Motion::SlideIn: {
        auto& a = f.root->addComponent<PopupSlideInAnimator>();
        a.popupBody = f.body;
        // This animator also gets the background, because it fades the darkening along with the
        // slide.
        a.popupDarkBg = f.bg->getComponent<engine::Image>();
        break;
    }
    case Motion::Pop: {
        auto& a = f.root->addComponent<PopupPopAnimator>();
        a.rectTransform = f.body;
        // Looked up by name because child order does not follow the index: each tail was moved to
        // the front of the list, leaving Tail3 first.
        for (int i = 0; i < 4; ++i) a.tails[static_cast<std::size_t>(i)] = f.body->find("Tail" + std::to_string(i));
        break;
    }
    }
}

} // namespace game
