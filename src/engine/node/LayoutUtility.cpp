/*
 * Turns the components of one node into the sizes it asks of its parent's group, and into a hash
 * that reveals when those inputs change. sizes offers the values of each component to three Picks,
 * which settle conflicts by priority; text and sprite sizes come from the functions in
 * layoutMeasures. A nested group's totals are read as stored, so that group has to be measured
 * before its parent asks. inputSignature measures nothing, which keeps polling cheap.
 */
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

// Rough size of a text when no renderer measures it (tests, tools): half an em per character,
// 1.2 em per line. Only ever a fallback.
Vec2 estimateText(const Label& label, float maxWidth) {
    std::size_t chars = 0;
    // Skips UTF-8 continuation bytes, whose top bits are 10, so a two-byte letter counts as one
    // character.
    for (unsigned char ch : label.text())
        if ((ch & 0xC0) != 0x80) ++chars;
    float width = static_cast<float>(chars) * label.fontSize * 0.5f;
    float lines = 1;
    if (label.wrap && maxWidth > 0 && width > maxWidth) {
        // Twenty characters at font size 40 are 400 wide; with maxWidth 150 that makes 3 lines,
        // and the result is 150 x 144.
        lines = std::ceil(width / maxWidth);
        width = maxWidth;
    }
    return {width, lines * label.fontSize * 1.2f};
}

Vec2 textSize(const Label& label, float maxWidth) {
    const auto& m = layoutMeasures();
    return m.textSize ? m.textSize(label, maxWidth) : estimateText(label, maxWidth);
}

// Highest priority wins; equal priorities take the larger value; negative means unset.
struct Pick {
    float value = 0;
    int priority = 0;
    bool any = false;
    void offer(float v, int p) {
        if (v < 0) return;
        // The first value set is taken whatever its priority, which lets a negative priority count
        // when nothing else is offered.
        if (!any || p > priority) {
            value = v;
            priority = p;
            any = true;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
};

// Multiplying after each xor makes the order count: mixing 3 then 4 differs from 4 then 3.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }
// Takes the bit pattern instead of a converted number, so a change in the fraction shows and -1
// needs no special case.
std::uint64_t bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

} // namespace

LayoutSizes LayoutUtility::sizes(const Node& n, int axis) {
    Pick min, pref, flex;
    LayoutSizes out;
    for (auto& c : n.components()) {
        if (c->destroyRequested()) continue;
        const Component* comp = c.get();
        if (comp->is(kKindLayoutElement)) {
            auto* le = static_cast<const LayoutElement*>(comp);
            // At priority 1, a preferredWidth of 200 beats a label's 300, which is offered at 0.
            // Left at -1, it is refused by offer and the label's 300 stands.
            min.offer(axis == 0 ? le->minWidth : le->minHeight, le->layoutPriority);
            pref.offer(axis == 0 ? le->preferredWidth : le->preferredHeight, le->layoutPriority);
            flex.offer(axis == 0 ? le->flexibleWidth : le->flexibleHeight, le->layoutPriority);
            out.ignoreLayout = out.ignoreLayout || le->ignoreLayout;
        } else if (comp->is(kKindLayoutGroup)) {
            auto* g = static_cast<const LayoutGroup*>(comp);
            if (!g->enabled()) continue;
            min.offer(g->totalMinSize(axis), 0);
            pref.offer(g->totalPreferredSize(axis), 0);
            flex.offer(g->totalFlexibleSize(axis), 0);
        } else if (comp->is(kKindGraphic)) {
            if (auto* l = dynamic_cast<const Label*>(comp)) {
                if (!l->enabled) continue;
                // Width: the text on one line. Height: the text wrapped at the current width.
                float width = axis == 0 ? 0.0f : (l->wrap ? n.ownRect().width : 0.0f);
                Vec2 s = textSize(*l, width);
                min.offer(0, 0);
                pref.offer(axis == 0 ? s.x : s.y, 0);
            } else if (auto* im = dynamic_cast<const Image*>(comp)) {
                if (!im->enabled) continue;
                min.offer(0, 0);
                if (im->hasSprite() && layoutMeasures().spriteSize) {
                    Vec2 s = layoutMeasures().spriteSize(im->sprite);
                    pref.offer(axis == 0 ? s.x : s.y, 0);
                }
            }
        }
    }
    out.min = min.value;
    // Minimum and preferred may come from different sources, so a minimum of 120 lifts a preferred
    // 80 to 120.
    out.preferred = std::max(min.value, pref.value);
    out.flexible = flex.value;
    return out;
}

bool LayoutUtility::participates(const Node& n) {
    if (!n.activeSelf() || n.destroyRequested()) return false;
    auto* le = static_cast<const LayoutElement*>(n.firstOfKind(kKindLayoutElement));
    return !(le && le->ignoreLayout);
}

std::uint64_t LayoutUtility::inputSignature(const Node& n) {
    std::uint64_t h = 14695981039346656037ull;
    h = mix(h, n.activeSelf() ? 1 : 2);
    for (auto& c : n.components()) {
        if (c->destroyRequested()) continue;
        if (c->is(kKindLayoutElement)) {
            auto* le = static_cast<const LayoutElement*>(c.get());
            h = mix(h, le->ignoreLayout ? 3 : 4);
            for (float f : {le->minWidth, le->minHeight, le->preferredWidth, le->preferredHeight, le->flexibleWidth,
                            le->flexibleHeight})
                h = mix(h, bits(f));
            h = mix(h, static_cast<std::uint64_t>(le->layoutPriority));
        } else if (!c->is(kKindGraphic)) {
            // A nested group's totals are not mixed in: that group polls its own inputs, and its
            // dirty mark climbs to the enclosing groups when layout runs.
            continue;
        } else if (auto* l = dynamic_cast<const Label*>(c.get())) {
            // The revision stands in for the text, so long strings are not hashed on every poll.
            h = mix(h, l->revision());
            h = mix(h, bits(l->fontSize));
            // The four combinations give 21, 22, 37 and 38, so one mixed value carries both
            // switches.
            h = mix(h, (l->wrap ? 5u : 6u) + (l->enabled ? 16u : 32u));
        } else if (auto* im = dynamic_cast<const Image*>(c.get())) {
            h = mix(h, std::hash<std::string>{}(im->sprite));
            h = mix(h, im->enabled ? 7 : 8);
        }
    }
    return h;
}

} // namespace engine
