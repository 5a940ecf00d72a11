/*
 * Assembles popup pieces by adding named child nodes and putting components on them. Child makes a
 * node of fixed size at one anchor point, Stretched makes one that follows its parent's size, and
 * Text adds a label to either. The title ribbon and the buttons are built from these three. The
 * buttons come back unconnected, so the caller attaches the click handlers.
 */
#include "monetization/PopupLook.h"

#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "services/ScreenReader.h"

namespace game {

engine::Node& PopupLook::Child(engine::Node& parent, const std::string& name, engine::Vec2 size, engine::Vec2 anchor,
                               engine::Vec2 position) {
    engine::Node& n = parent.addChild(name);
    // With both anchors equal, sizeDelta is the node's own size; with different anchors it would
    // be added to the distance between them.
    n.rect().anchorMin = n.rect().anchorMax = anchor;
    n.rect().sizeDelta = size;
    n.rect().anchoredPosition = position;
    return n;
}

engine::Node& PopupLook::Stretched(engine::Node& parent, const std::string& name, float inset) {
    engine::Node& n = parent.addChild(name);
    n.rect().stretchToFill();
    // The inset is taken off both sides: 16 in a 380 by 90 parent leaves 348 by 58. A negative
    // inset reaches beyond the parent.
    n.rect().sizeDelta = {-2 * inset, -2 * inset};
    return n;
}

engine::Label& PopupLook::Text(engine::Node& node, const std::string& text, float fontSize, engine::Color color) {
    auto& l = node.addComponent<engine::Label>();
    l.setText(text);
    l.fontSize = fontSize;
    l.color = color;
    l.autoSize = true;
    // Auto-sizing may shrink a long text to half the requested size, for example from 52 down to
    // 26.
    l.minSize = fontSize * 0.5f;
    return l;
}

engine::Label& PopupLook::Title(engine::Node& body, const std::string& text) {
    // Takes 78% of the body's sizeDelta, which is its real width only while the body's anchors
    // coincide horizontally.
    engine::Node& ribbon = Child(body, "TitleRibbon", {body.rectValue().sizeDelta.x * 0.78f, 124}, {0.5f, 1.0f}, {0, 6});
    auto& img = ribbon.addComponent<engine::Image>();
    img.sprite = "ui/button_primary";
    img.type = engine::Image::Type::Sliced;
    img.raycastTarget = false;
    engine::Node& label = Stretched(ribbon, "Title", 0);
    // Replaces the zero inset from Stretched with uneven margins: 80 less in width, 36 less in
    // height.
    label.rect().sizeDelta = {-80, -36};
    label.rect().anchoredPosition = {0, 6};
    auto& l = Text(label, text, 58, kTitleInk);
    l.shadowOffset = {0, -4};
    l.shadowColor = engine::Color(0.55f, 0.22f, 0.05f, 0.55f);
    return l;
}

engine::Button& PopupLook::CloseButton(engine::Node& body) {
    engine::Node& n = Child(body, "CloseButton", {112, 112}, {1, 1}, {-20, -20});
    auto& img = n.addComponent<engine::Image>();
    img.sprite = "ui/close";
    img.preserveAspect = true;
    ScreenReader::SpeakAs(n, "kClose");
    return n.addComponent<engine::Button>();
}

engine::Button& PopupLook::TextButton(engine::Node& parent, const std::string& name, const std::string& text,
                                      bool primary, engine::Vec2 size) {
    engine::Node& n = Child(parent, name, size);
    auto& img = n.addComponent<engine::Image>();
    img.sprite = primary ? "ui/button_primary" : "ui/button_secondary";
    img.type = engine::Image::Type::Sliced;
    engine::Node& label = Stretched(n, "Label");
    label.rect().sizeDelta = {-60, -40};
    label.rect().anchoredPosition = {0, 5};
    auto& l = Text(label, text, 52, kTitleInk);
    // Without wrapping, a long caption has to shrink on its single line.
    l.wrap = false;
    l.shadowOffset = {0, -3};
    l.shadowColor = primary ? engine::Color(0.6f, 0.25f, 0.05f, 0.5f) : engine::Color(0.05f, 0.3f, 0.27f, 0.5f);
    return n.addComponent<engine::Button>();
}

} // namespace game
