#pragma once
// Helpers for building user-interface trees in code: the few shapes every scene builder and
// prefab repeats. Each returns what it made so the caller can adjust it.
#include "engine/core/Math.h"

#include <string>

namespace engine {

class Image;
class Label;
class Node;

namespace build {

// A child filling its parent.
Node& stretched(Node& parent, std::string name);
// A child of `size` centred on `position` from the parent's `anchor` point (x right, y up).
Node& placeAt(Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A picture that keeps its proportions; it takes touches only when asked to.
Image& picture(Node& n, std::string sprite, bool raycast = false);
// One line of text (no wrapping).
Label& text(Node& n, std::string value, float size, Color color);

} // namespace build
} // namespace engine
