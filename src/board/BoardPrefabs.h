#pragma once

namespace engine {
class Node;
}

namespace game {

// Prefab builders of the word board (its templates): each builds a subtree under
// `parent` and returns its root. The board is laid out for the 1080 x 1920 reference canvas:
// the word list fills the upper part, the input row sits above the eight round letter tiles
// at the bottom, with a band for the scene's buttons below them. Names of the pieces, for
// scenes that place them differently: "Board/WordsPanel/WordsList", "Board/InputRow",
// "Board/LetterSet".
class BoardPrefabs {
public:
    // The whole board with its GameController, stretched over `parent`; Setup() still to call.
    static engine::Node& Board(engine::Node& parent);

    // The word list (WordsListViewVC) and its templates.
    static engine::Node& WordsList(engine::Node& parent);
    static engine::Node& RowCell(engine::Node& parent);
    static engine::Node& WordCell(engine::Node& parent);
    static engine::Node& WordLetterBox(engine::Node& parent);

    // The two letter rows (LetterRowVC) and their cells.
    static engine::Node& InputRow(engine::Node& parent);
    static engine::Node& InputCell(engine::Node& parent);
    static engine::Node& LetterSet(engine::Node& parent);
    static engine::Node& LetterSetCell(engine::Node& parent);

    // One run of the letter set's shuffle (ShuffleObjectsAC).
    static engine::Node& ShuffleAnimation(engine::Node& parent);

    // Heights and places on the reference canvas (canvas units, from the bottom).
    static constexpr float kButtonsBandBottom = 40;
    static constexpr float kButtonsBandHeight = 150;
    static constexpr float kLetterSetBottom = 210;
    static constexpr float kLetterSetHeight = 170;
    static constexpr float kInputRowBottom = 405;
    static constexpr float kInputRowHeight = 136;
    static constexpr float kFeedbackMarkSize = 112;
    static constexpr float kFeedbackMarkInset = -20;  // from the pill's right end to the badge's middle
    static constexpr float kWordsPanelBottom = 566;
    static constexpr float kWordsPanelTopInset = 190;  // room for the scene's top bar
};

} // namespace game
