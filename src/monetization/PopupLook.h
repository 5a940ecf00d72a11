#pragma once
#include "engine/core/Math.h"

#include <string>

namespace engine {
class Button;
class Image;
class Label;
class Node;
} // namespace engine

namespace game {

// Pieces shared by the store, notice, review and test-ad views on top of the standard popup
// frame (PopupPrefab): a title ribbon, the round close button and glossy buttons from the
// game's ui atlas. Builders only: each call adds nodes under `parent` and returns them;
// nothing here keeps a reference.
class PopupLook {
public:
    static constexpr engine::Color kInk = engine::Color::rgba8(94, 58, 38);        // body text
    static constexpr engine::Color kTitleInk = engine::Color::rgba8(255, 255, 255);
    static constexpr engine::Color kRibbon = engine::Color::rgba8(255, 138, 76);
    static constexpr engine::Color kVideoGreen = engine::Color::rgba8(46, 184, 120);

    // A ribbon across the top edge of the body with the title in it.
    static engine::Label& Title(engine::Node& body, const std::string& text);
    // The round red close button at the body's top-right corner.
    static engine::Button& CloseButton(engine::Node& body);
    // A glossy button ("ui/button_primary" orange, or "ui/button_secondary" teal) with a label.
    static engine::Button& TextButton(engine::Node& parent, const std::string& name, const std::string& text,
                                      bool primary, engine::Vec2 size);

    static engine::Node& Child(engine::Node& parent, const std::string& name, engine::Vec2 size,
                               engine::Vec2 anchor = {0.5f, 0.5f}, engine::Vec2 position = {0, 0});
    static engine::Node& Stretched(engine::Node& parent, const std::string& name, float inset = 0);
    static engine::Label& Text(engine::Node& node, const std::string& text, float fontSize, engine::Color color);
};

} // namespace game
