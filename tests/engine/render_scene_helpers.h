#pragma once
// Small builders for the drawing tests: a canvas at the reference size, and child nodes placed
// by centre and size in canvas units.
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"

#include <string>

namespace render_test {

inline engine::Node& makeCanvas(engine::Node& sceneRoot, const std::string& name = "Canvas") {
    engine::Node& c = sceneRoot.addChild(name);
    c.addComponent<engine::Canvas>();
    auto& scaler = c.addComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0;
    return c;
}

// A node whose centre is `centre` (from the parent's bottom-left corner) with this size.
inline engine::Node& place(engine::Node& parent, const std::string& name, engine::Vec2 centre, engine::Vec2 size) {
    engine::Node& n = parent.addChild(name);
    auto& r = n.rect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = centre;
    r.sizeDelta = size;
    return n;
}

inline engine::Image& image(engine::Node& n, const std::string& sprite,
                            engine::Image::Type type = engine::Image::Type::Simple) {
    auto& im = n.addComponent<engine::Image>();
    im.sprite = sprite;
    im.type = type;
    return im;
}

inline engine::Label& label(engine::Node& n, const std::string& text, float size, engine::Color color) {
    auto& l = n.addComponent<engine::Label>();
    l.setText(text);
    l.fontSize = size;
    l.color = color;
    return l;
}

} // namespace render_test
