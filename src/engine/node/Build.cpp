/*
 * Makes child nodes and attaches visuals to them with common settings filled in. The node helpers
 * return the new child, so their result can be passed straight to picture() or text().
 */
#include "engine/node/Build.h"

#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"

#include <utility>

namespace engine::build {

Node& stretched(Node& parent, std::string name) {
    Node& n = parent.addChild(std::move(name));
    n.rect().stretchToFill();
    return n;
}

Node& placeAt(Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& n = parent.addChild(std::move(name));
    auto& r = n.rect();
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the real size
    // and the centred pivot makes position the middle.
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return n;
}

Image& picture(Node& n, std::string sprite, bool raycast) {
    auto& img = n.addComponent<Image>();
    img.sprite = std::move(sprite);
    img.raycastTarget = raycast;
    img.preserveAspect = true;
    return img;
}

Label& text(Node& n, std::string value, float size, Color color) {
    auto& l = n.addComponent<Label>();
    l.setText(std::move(value));
    l.fontSize = size;
    l.color = color;
    l.wrap = false;
    return l;
}

} // namespace engine::build
