#pragma once
#include "engine/core/Math.h"
#include "ui/PopupPrefab.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Label;
class Node;
} // namespace engine

namespace game {

// The shared look of the game popups (level and pack complete, pause, message, information,
// language, sign-in): the cream panel of PopupPrefab popping in with the popup sound, a red
// title ribbon, glossy pill buttons, reward badges and turning light rays. Builders only: each
// call adds nodes under its parent and returns them; nothing here keeps a reference.
class GamePopupLook {
public:
    static constexpr engine::Color kInk = engine::Color::rgba8(92, 58, 34);
    static constexpr engine::Color kSoftInk = engine::Color::rgba8(138, 98, 66);
    static constexpr engine::Color kWhite = engine::Color::rgba8(255, 255, 255);
    static constexpr engine::Color kOrange = engine::Color::rgba8(255, 162, 70);
    static constexpr engine::Color kBrown = engine::Color::rgba8(128, 78, 48);
    static constexpr engine::Color kCream = engine::Color::rgba8(255, 243, 226);
    static constexpr engine::Color kRewardInk = engine::Color::rgba8(236, 112, 34);

    enum class ButtonStyle {
        Orange,  // "ui/button_primary"
        Teal,    // "ui/button_secondary"
        Tinted,  // "popups/button_white", coloured by the image's colour
    };

    // The frame (full-screen dimmed background, body panel) with the view VC on its root and a
    // pop-in scale animator that plays the popup sound. Returns the frame; the view is on
    // frame.root.
    template <typename VC>
    static PopupFrame Frame(engine::Node& parent, const std::string& name, engine::Vec2 bodySize) {
        PopupFrame f = PopupPrefab::BuildFrame(parent, name, bodySize, PopupPrefab::Motion::Scale);
        auto& vc = f.root->addComponent<VC>();
        PopupPrefab::Wire(vc, f, PopupPrefab::Motion::Scale);
        Animate(f);
        return f;
    }
    // Gives the frame's scale animator the game's ease and sound.
    static void Animate(const PopupFrame& frame);

    // A child of `parent` of `size`, its pivot at `position` from the anchor point.
    static engine::Node& Place(engine::Node& parent, const std::string& name, engine::Vec2 size,
                               engine::Vec2 position, engine::Vec2 anchor = {0.5f, 0.5f});
    // A clipped list that scrolls up and down, hung from the top of `parent` at `position`:
    // returns the content node, a vertical column that grows with its children (the list node
    // is its parent, and carries the ScrollRect and a CanvasGroup for turning taps off).
    static engine::Node& ScrollList(engine::Node& parent, engine::Vec2 size, engine::Vec2 position);
    static engine::Label& Text(engine::Node& parent, const std::string& name, const std::string& text, float fontSize,
                               engine::Color color, engine::Vec2 size, engine::Vec2 position);
    static engine::Image& Picture(engine::Node& parent, const std::string& name, const std::string& sprite,
                                  engine::Vec2 size, engine::Vec2 position);

    // Anchors `node` to its parent's top middle: its position then counts from the top edge, so
    // it stays in place when the parent's height changes.
    static engine::Node& FromTop(engine::Node& node);

    // The title ribbon across the body's top edge; returns its label. A title too long for
    // `width` widens the ribbon, up to a little past the body's sides, before its text shrinks.
    static engine::Label& Ribbon(engine::Node& body, const std::string& title, float width);
    // A pill button with its label ("Label") and, when `icon` is given, a picture at its left
    // ("Icon"). A Tinted button takes `tint` as its colour.
    static engine::Button& PillButton(engine::Node& parent, const std::string& name, const std::string& text,
                                      ButtonStyle style, engine::Vec2 size, const std::string& icon = {},
                                      engine::Color tint = kWhite);
    // The labels of these pill buttons (one role: a column of choices, a pair of links) drawn
    // at one size, the largest that fits them all; the group sits on `owner`.
    static void SameTextSize(engine::Node& owner, const std::vector<engine::Button*>& buttons);
    // The round close button at the body's top-right corner.
    static engine::Button& CloseButton(engine::Node& body);
    // A recessed badge with a hint bulb and a count; returns the count label.
    static engine::Label& RewardBadge(engine::Node& parent, const std::string& name, engine::Vec2 size,
                                      engine::Vec2 position);
    // Light rays that turn slowly for as long as they live.
    static engine::Node& Rays(engine::Node& parent, engine::Vec2 size, engine::Vec2 position);

    // "+{0}" with the count. A negative count is an error in the caller: logged, shown as 0.
    static std::string RewardText(int count);
    // Turns `node` about z without end, `degreesPerSecond` (negative: clockwise).
    static void Spin(engine::Node& node, float degreesPerSecond);
};

} // namespace game
