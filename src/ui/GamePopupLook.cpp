/*
 * Builds the pieces a game popup is assembled from, as small node subtrees with set art, colours
 * and proportions. Place pins a child to one anchor point; Text and Picture add a shrinking label
 * or an untappable image to such a child. The larger builders (Ribbon, PillButton, RewardBadge,
 * Rays) combine these and return the part a caller goes on to fill, connect or move. Calls share
 * no state: what has to last, such as a text-size group or an endless turn, is attached to the
 * nodes themselves.
 */
#include "ui/GamePopupLook.h"

#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Graphic.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "engine/node/ScrollRect.h"
#include "engine/render/TextLayout.h"
#include "engine/tween/Tween.h"
#include "services/ScreenReader.h"
#include "settings/SoundConfig.h"
#include "ui/LabelSizeGroup.h"
#include "ui/PopupScaleAnimator.h"
#include "ui/PopupSound.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {
// Ribbon both measures and draws the title at this size; with two different sizes the computed
// width would no longer fit the text.
constexpr float kRibbonTextSize = 62;
// The ribbon's folded tails at both ends, where no text goes.
constexpr float kRibbonTails = 240;
} // namespace

// A root without a PopupScaleAnimator is left as it is, so the call does nothing for a popup that
// moves in another way.
void GamePopupLook::Animate(const PopupFrame& frame) {
    if (auto* a = frame.root->getComponent<PopupScaleAnimator>()) {
        a->showEaseType = engine::Ease::OutBack;
        a->hideEaseType = engine::Ease::InBack;
        a->scaleSoundEffectConfig = PopupSound::Effect(SoundNames::kPopupOpen);
    }
}

Node& GamePopupLook::Place(Node& parent, const std::string& name, Vec2 size, Vec2 position, Vec2 anchor) {
    Node& n = parent.addChild(name);
    auto& r = n.rect();
    // With both anchors on one point the node does not stretch, so sizeDelta is its real size
    // whatever the parent's size.
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    r.anchoredPosition = position;
    return n;
}

Node& GamePopupLook::ScrollList(Node& parent, Vec2 size, Vec2 position) {
    Node& list = Place(parent, "List", size, position, {0.5f, 1});
    // With the pivot moved to the top middle, `position` places the list's top edge rather than
    // its centre.
    list.rect().pivot = {0.5f, 1};
    list.addComponent<engine::RectMask2D>();
    auto& scroll = list.addComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    list.addComponent<engine::CanvasGroup>();

    Node& content = list.addChild("Content");
    // Anchored across the list's top edge with no extra width, the content is as wide as the list.
    // Its pivot is at the top, so added rows extend it downwards and the first row stays put.
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0.5f, 1};
    content.rect().sizeDelta = {0, 0};
    auto& g = content.addComponent<engine::VerticalLayoutGroup>();
    g.childAlignment = engine::Alignment::UpperCenter;
    // Children keep the size they were given, so each row needs its own size before it is added.
    g.childControlWidth = g.childControlHeight = false;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    content.addComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    return content;
}

engine::Label& GamePopupLook::Text(Node& parent, const std::string& name, const std::string& text, float fontSize,
                                   Color color, Vec2 size, Vec2 position) {
    Node& n = Place(parent, name, size, position);
    auto& l = n.addComponent<engine::Label>();
    l.setText(text);
    l.fontSize = fontSize;
    l.color = color;
    // Long translations shrink rather than spill out of their place.
    l.autoSize = true;
    // The floor is 55% of the asked size: a 62 title can shrink to about 34.
    l.minSize = fontSize * 0.55f;
    return l;
}

engine::Image& GamePopupLook::Picture(Node& parent, const std::string& name, const std::string& sprite, Vec2 size,
                                      Vec2 position) {
    Node& n = Place(parent, name, size, position);
    auto& img = n.addComponent<engine::Image>();
    img.sprite = sprite;
    img.preserveAspect = true;
    // Pictures take no touches, so an icon lying on a button does not block the button's taps.
    img.raycastTarget = false;
    return img;
}

Node& GamePopupLook::FromTop(Node& node) {
    node.rect().anchorMin = node.rect().anchorMax = {0.5f, 1};
    return node;
}

engine::Label& GamePopupLook::Ribbon(Node& body, const std::string& title, float width) {
    // A long title takes a wider ribbon (its tails may pass the body's sides a little), so
    // that it keeps the size of the other titles instead of shrinking.
    {
        engine::Label probe;
        probe.setText(title);
        probe.fontSize = kRibbonTextSize;
        probe.wrap = false;
        // The 24 is slack beside the text. With a body 900 wide and `width` 700, a title measuring
        // 600 wants 864 and gets it; one measuring 900 wants 1164 but stops at 1020, leaving 780
        // for the label, which then shrinks.
        const float wanted = engine::labelPreferredSize(probe, 0).x + kRibbonTails + 24;
        const float widest = body.rectValue().sizeDelta.x + 120;
        // The inner max keeps a ribbon that was asked to be wider than the body's limit from being
        // narrowed here.
        if (wanted > width) width = std::min(wanted, std::max(width, widest));
    }
    // Across the top edge: the band's middle sits a little below the edge.
    Node& ribbon = Place(body, "Ribbon", {width, 160}, {0, -4}, {0.5f, 1});
    auto& img = ribbon.addComponent<engine::Image>();
    img.sprite = "popups/ribbon";
    img.type = engine::Image::Type::Sliced;
    img.raycastTarget = false;
    // The band fills the top 110 of the picture's 160: its middle is 16 above the centre.
    auto& l = Text(ribbon, "Title", title, kRibbonTextSize, kWhite, {width - kRibbonTails, 84}, {0, 18});
    l.wrap = false;
    l.outlineWidth = 3;
    l.outlineColor = Color::rgba8(176, 36, 52);
    l.shadowOffset = {0, -4};
    l.shadowColor = Color(0.45f, 0.05f, 0.1f, 0.5f);
    return l;
}

engine::Button& GamePopupLook::PillButton(Node& parent, const std::string& name, const std::string& text,
                                          ButtonStyle style, Vec2 size, const std::string& icon, Color tint) {
    Node& b = Place(parent, name, size, {0, 0});
    // The size is repeated as the preferred size, for parents whose layout group sizes its
    // children.
    auto& le = b.addComponent<engine::LayoutElement>();
    le.preferredWidth = size.x;
    le.preferredHeight = size.y;
    auto& img = b.addComponent<engine::Image>();
    img.type = engine::Image::Type::Sliced;
    // Only the Tinted style uses `tint`; the other two ignore it.
    switch (style) {
    case ButtonStyle::Orange: img.sprite = "ui/button_primary"; break;
    case ButtonStyle::Teal: img.sprite = "ui/button_secondary"; break;
    case ButtonStyle::Tinted:
        img.sprite = "popups/button_white";
        img.color = tint;
        break;
    }
    auto& button = b.addComponent<engine::Button>();

    // The face is the top 96 of the picture's 128 (a rim below): text sits 8 above the centre.
    float left = 40;
    if (!icon.empty()) {
        float side = std::min(size.y * 0.62f, 96.0f);
        Node& iconNode = Picture(b, "Icon", icon, {side, side}, {left + side * 0.5f, 8}).node();
        // Picture anchored the icon to the centre; moved to the left edge's middle, the same
        // position now counts from that edge.
        iconNode.rect().anchorMin = iconNode.rect().anchorMax = {0, 0.5f};
        left += side + 12;
    }
    Node& ln = b.addChild("Label");
    auto& r = ln.rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // The label spans from `left` to 40 short of the right edge. For a height of 120 the icon is
    // 74.4 wide and `left` becomes 126.4, so the label is 166.4 narrower than the button and its
    // centre moves 43.2 right. Without an icon both margins are 40 and the shift is 0.
    r.sizeDelta = {-(left + 40), -40};
    r.anchoredPosition = {(left - 40) * 0.5f, 8};
    auto& l = ln.addComponent<engine::Label>();
    l.setText(text);
    l.fontSize = std::min(54.0f, size.y * 0.38f);
    l.minSize = l.fontSize * 0.55f;
    l.autoSize = true;
    l.wrap = false;
    l.color = kWhite;
    l.shadowOffset = {0, -3};
    l.shadowColor = Color(0.3f, 0.12f, 0.04f, 0.45f);
    return button;
}

// Finds each label by the child name "Label" that PillButton gives it. Null buttons and buttons
// without such a child are skipped.
void GamePopupLook::SameTextSize(Node& owner, const std::vector<engine::Button*>& buttons) {
    auto& group = owner.addComponent<LabelSizeGroup>();
    for (engine::Button* b : buttons)
        if (Node* n = b ? b->node().find("Label") : nullptr)
            if (auto* l = n->getComponent<engine::Label>()) group.Add(*l);
}

engine::Button& GamePopupLook::CloseButton(Node& body) {
    // The centre lies 26 inside the corner on both axes, so half of the 104 size carries the
    // button 26 past the body's edges.
    Node& b = Place(body, "Close", {104, 104}, {-26, -26}, {1, 1});
    auto& img = b.addComponent<engine::Image>();
    img.sprite = "ui/close";
    // The button has only a picture, so the screen reader is given a text key to speak.
    ScreenReader::SpeakAs(b, "kClose");
    return b.addComponent<engine::Button>();
}

engine::Label& GamePopupLook::RewardBadge(Node& parent, const std::string& name, Vec2 size, Vec2 position) {
    Node& badge = Place(parent, name, size, position);
    auto& well = badge.addComponent<engine::Image>();
    well.sprite = "ui/panel_inset";
    well.type = engine::Image::Type::Sliced;
    well.raycastTarget = false;
    float side = size.y * 0.86f;
    Node& bulb = Picture(badge, "Bulb", "ui/bulb", {side, side}, {24 + side * 0.5f, 4}).node();
    bulb.rect().anchorMin = bulb.rect().anchorMax = {0, 0.5f};
    float textLeft = 24 + side + 8;
    Node& ln = badge.addChild("Count");
    auto& r = ln.rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // The count runs from just right of the bulb to 28 short of the right edge. For a height of
    // 100 the bulb is 86 wide, `textLeft` is 118, the label is 146 narrower than the badge and its
    // centre moves 45 right.
    r.sizeDelta = {-(textLeft + 28), -16};
    r.anchoredPosition = {(textLeft - 28) * 0.5f, 0};
    auto& l = ln.addComponent<engine::Label>();
    l.fontSize = size.y * 0.62f;
    l.minSize = l.fontSize * 0.5f;
    l.autoSize = true;
    l.wrap = false;
    l.color = kRewardInk;
    l.outlineWidth = 3;
    l.outlineColor = kWhite;
    // The badge reads "+0" until the caller sets a text on the returned label.
    l.setText(RewardText(0));
    return l;
}

Node& GamePopupLook::Rays(Node& parent, Vec2 size, Vec2 position) {
    engine::Image& rays = Picture(parent, "Rays", "popups/rays", size, position);
    rays.color = Color(1, 1, 1, 0.9f);
    // At 24 degrees per second a full turn takes 15 seconds.
    Spin(rays.node(), -24);
    return rays.node();
}

std::string GamePopupLook::RewardText(int count) {
    if (count < 0) {
        engine::Log::error("Reward count " + std::to_string(count) + " is negative; shown as 0");
        count = 0;
    }
    // Appended, not "+" + text: GCC 12 raises a false -Wrestrict alarm in std::string's insert.
    std::string out = "+";
    out += std::to_string(count);
    return out;
}

// Repeats one full turn from the node's present angle. The end angle looks the same as the start,
// so the restart does not show, and linear easing keeps the speed even across it. Zero speed
// returns early, since the duration divides by it.
void GamePopupLook::Spin(Node& node, float degreesPerSecond) {
    if (degreesPerSecond == 0) return;
    float start = node.rectValue().localRotation;
    float turn = degreesPerSecond > 0 ? 360.0f : -360.0f;
    engine::tweens()
        .to(node, engine::TweenProperty::Rotation, start + turn, 360.0f / std::fabs(degreesPerSecond))
        .ease(engine::Ease::Linear)
        .loops(-1, engine::LoopType::Restart);
}

} // namespace game
