#include "ui/LabelSizeGroup.h"

#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/render/Appearance.h"
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <memory>

namespace game {

namespace {
// Fits are reckoned in quarter units: finer than any text is drawn at on a phone.
constexpr float kFitPixelsPerUnit = 4;
} // namespace

void LabelSizeGroup::Add(engine::Label& label) { members_.push_back({&label, label.fontSize}); }

void LabelSizeGroup::lateUpdate() {
    const float textScale = engine::Appearance::current().textScale;
    bool changed = textScale != textScale_;
    for (Member& m : members_) {
        engine::Label* l = m.label.get();
        const bool active = l && l->node().activeInHierarchy();
        if (active != m.active) changed = true;
        if (!active) continue;
        const engine::Rect r = l->node().ownRect();
        if (r.width <= 0 || r.height <= 0) return;  // not laid out yet
        if (l->revision() != m.revision || r.width != m.width || r.height != m.height) changed = true;
    }
    if (!changed) return;
    textScale_ = textScale;

    float smallest = 0;
    for (Member& m : members_) {
        engine::Label* l = m.label.get();
        m.active = l && l->node().activeInHierarchy();
        if (!m.active) continue;
        const engine::Rect r = l->node().ownRect();
        m.revision = l->revision();
        m.width = r.width;
        m.height = r.height;
        // A copy at the authored size, so that the label's own laid-out text is left alone.
        auto copy = std::unique_ptr<engine::Label>(static_cast<engine::Label*>(l->clone().release()));
        copy->fontSize = m.authoredSize;
        const float size = static_cast<float>(engine::labelLayout(*copy, {r.width, r.height}, kFitPixelsPerUnit).pixelSize) /
                           kFitPixelsPerUnit / std::max(textScale, 0.01f);
        smallest = smallest > 0 ? std::min(smallest, size) : size;
    }
    if (smallest <= 0) return;
    fitted_ = smallest;
    for (Member& m : members_)
        if (engine::Label* l = m.label.get()) l->fontSize = std::min(m.authoredSize, smallest);
}

} // namespace game
