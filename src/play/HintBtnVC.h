#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
class Node;
} // namespace engine

namespace game {

// The hint button's counter badge. A count other than 0 is shown in decimal at defaultFontSize
// on a square badge widthForOneSymbol x max(digits, autoChangeSizeIfStringLengthMoreThanNumber)
// on a side; 0 shows countIsZeroSymbol (the way to the store) and keeps the badge's size.
class HintBtnVC : public engine::Behaviour {
public:
    // Scene values.
    engine::WeakRef<engine::Label> hintCountLabel;
    // The badge's rectangle: the label's own node, or the badge it sits on when set.
    engine::WeakRef<engine::Node> hintCountLabelRT;
    float autoChangeSizeIfStringLengthMoreThanNumber = 2;
    float widthForOneSymbol = 36;
    float defaultFontSize = 40;
    std::string countIsZeroSymbol = "+";
    float countIsZeroFontSize = 52;

    void SetHintCountLabel(std::int32_t count);

protected:
    void awake() override;
};

} // namespace game
