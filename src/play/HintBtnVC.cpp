/*
 * Writes the number of hints on the button's badge, fitting font and badge size to it; awake
 * supplies the label's own node when no badge was set.
 */
#include "play/HintBtnVC.h"

#include "engine/node/Label.h"
#include "engine/node/Node.h"

#include <algorithm>

namespace game {

void HintBtnVC::awake() {
    if (!hintCountLabelRT)
        if (engine::Label* l = hintCountLabel.get()) hintCountLabelRT = &l->node();
}

void HintBtnVC::SetHintCountLabel(std::int32_t count) {
    engine::Label* label = hintCountLabel.get();
    if (!label) return;
    if (count == 0) {
        label->setText(countIsZeroSymbol);
        label->fontSize = countIsZeroFontSize;
        return;
    }
    const std::string text = std::to_string(count);
    label->setText(text);
    label->fontSize = defaultFontSize;
    if (engine::Node* badge = hintCountLabelRT.get()) {
        // With 36 and 2, counts 5 and 12 both give 72, and 100 gives 108.
        const float side = widthForOneSymbol * std::max(static_cast<float>(text.size()), autoChangeSizeIfStringLengthMoreThanNumber);
        badge->setSize({side, side});
    }
}

} // namespace game
