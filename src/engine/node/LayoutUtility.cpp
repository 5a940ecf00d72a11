#include "engine/node/LayoutUtility.h"

#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Layout.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/LayoutGroup.h"
#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace engine {
namespace {

enum class Kind { Min, Preferred, Flexible };

// Rough size of a text when no renderer measures it (tests, tools): half an em per character,
// 1.2 em per line. Only ever a fallback.
Vec2 estimateText(const Label& label, float maxWidth) {
    std::size_t chars = 0;
    for (unsigned char ch : label.text())
        if ((ch & 0xC0) != 0x80) ++chars;
    float width = static_cast<float>(chars) * label.fontSize * 0.5f;
    float lines = 1;
    if (label.wrap && maxWidth > 0 && width > maxWidth) {
        lines = std::ceil(width / maxWidth);
        width = maxWidth;
    }
    return {width, lines * label.fontSize * 1.2f};
}

Vec2 textSize(const Label& label, float maxWidth) {
    const auto& m = layoutMeasures();
    return m.textSize ? m.textSize(label, maxWidth) : estimateText(label, maxWidth);
}

// One source's value, or -1 when it leaves the size unset.
struct Candidate {
    float value;
    int priority;
};

template <typename F>
void forEachSource(const Node& n, int axis, Kind kind, F&& take) {
    for (auto& c : n.components()) {
        if (c->destroyRequested()) continue;
        if (auto* le = dynamic_cast<const LayoutElement*>(c.get())) {
            float v = -1;
            switch (kind) {
            case Kind::Min: v = axis == 0 ? le->minWidth : le->minHeight; break;
            case Kind::Preferred: v = axis == 0 ? le->preferredWidth : le->preferredHeight; break;
            case Kind::Flexible: v = axis == 0 ? le->flexibleWidth : le->flexibleHeight; break;
            }
            take(Candidate{v, le->layoutPriority});
        } else if (auto* g = dynamic_cast<const LayoutGroup*>(c.get())) {
            if (!g->enabled()) continue;
            float v = kind == Kind::Min ? g->totalMinSize(axis)
                      : kind == Kind::Preferred ? g->totalPreferredSize(axis)
                                                : g->totalFlexibleSize(axis);
            take(Candidate{v, 0});
        } else if (auto* l = dynamic_cast<const Label*>(c.get())) {
            if (!l->enabled) continue;
            if (kind == Kind::Min) take(Candidate{0, 0});
            else if (kind == Kind::Preferred) {
                // Width: the text on one line. Height: the text wrapped at the current width.
                float width = axis == 0 ? 0.0f : (l->wrap ? n.ownRect().width : 0.0f);
                Vec2 s = textSize(*l, width);
                take(Candidate{axis == 0 ? s.x : s.y, 0});
            }
        } else if (auto* im = dynamic_cast<const Image*>(c.get())) {
            if (!im->enabled) continue;
            if (kind == Kind::Min) take(Candidate{0, 0});
            else if (kind == Kind::Preferred && im->hasSprite() && layoutMeasures().spriteSize) {
                Vec2 s = layoutMeasures().spriteSize(im->sprite);
                take(Candidate{axis == 0 ? s.x : s.y, 0});
            }
        }
    }
}

float property(const Node& n, int axis, Kind kind) {
    float best = 0;
    int bestPriority = -1000000;
    bool any = false;
    forEachSource(n, axis, kind, [&](Candidate c) {
        if (c.value < 0) return;  // unset
        if (!any || c.priority > bestPriority) {
            best = c.value;
            bestPriority = c.priority;
            any = true;
        } else if (c.priority == bestPriority && c.value > best) {
            best = c.value;
        }
    });
    return best;
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }
std::uint64_t bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

} // namespace

float LayoutUtility::minSize(const Node& n, int axis) { return property(n, axis, Kind::Min); }
float LayoutUtility::preferredSize(const Node& n, int axis) {
    return std::max(property(n, axis, Kind::Min), property(n, axis, Kind::Preferred));
}
float LayoutUtility::flexibleSize(const Node& n, int axis) { return property(n, axis, Kind::Flexible); }

bool LayoutUtility::participates(const Node& n) {
    if (!n.activeSelf() || n.destroyRequested()) return false;
    auto* le = n.getComponent<LayoutElement>();
    return !(le && le->ignoreLayout);
}

std::uint64_t LayoutUtility::inputSignature(const Node& n) {
    std::uint64_t h = 14695981039346656037ull;
    h = mix(h, n.activeSelf() ? 1 : 2);
    for (auto& c : n.components()) {
        if (c->destroyRequested()) continue;
        if (auto* le = dynamic_cast<const LayoutElement*>(c.get())) {
            h = mix(h, le->ignoreLayout ? 3 : 4);
            for (float f : {le->minWidth, le->minHeight, le->preferredWidth, le->preferredHeight, le->flexibleWidth,
                            le->flexibleHeight})
                h = mix(h, bits(f));
            h = mix(h, static_cast<std::uint64_t>(le->layoutPriority));
        } else if (auto* l = dynamic_cast<const Label*>(c.get())) {
            h = mix(h, l->revision());
            h = mix(h, bits(l->fontSize));
            h = mix(h, (l->wrap ? 5u : 6u) + (l->enabled ? 16u : 32u));
        } else if (auto* im = dynamic_cast<const Image*>(c.get())) {
            h = mix(h, std::hash<std::string>{}(im->sprite));
            h = mix(h, im->enabled ? 7 : 8);
        }
    }
    return h;
}

} // namespace engine
