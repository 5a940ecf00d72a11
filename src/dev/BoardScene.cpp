/*
 * Builds the node tree of the development board scene in code and registers its builder by name.
 * BuildBoardScene() lays out the background, labels, board and buttons first, then adds a
 * BoardSceneSC and hands it references to them. From there the controller's start() fills in the
 * texts and connects the buttons, so nothing here reacts to a tap.
 */
#include "dev/BoardScene.h"

#include "app/SceneFrame.h"
#include "board/BoardPrefabs.h"
#include "board/GameController.h"
#include "dev/BoardSceneSC.h"
#include "engine/node/Build.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"

namespace game {
namespace {

using engine::Color;
using engine::Node;

const Color kInk = Color::rgba8(92, 58, 34);
const Color kAccent = Color::rgba8(214, 84, 42);

using engine::build::placeAt;
using engine::build::text;

engine::Button& pillButton(Node& parent, const char* name, const char* sprite, float x, float width, const char* caption,
                           Color outline) {
    // Half the band's height above its bottom edge, so the buttons share the middle line of the
    // space BoardPrefabs sets aside.
    const float y = BoardPrefabs::kButtonsBandBottom + BoardPrefabs::kButtonsBandHeight * 0.5f;
    Node& n = placeAt(parent, name, {0.5f, 0}, {x, y}, {width, 132});
    auto& image = n.addComponent<engine::Image>();
    image.sprite = sprite;
    image.type = engine::Image::Type::Sliced;
    auto& button = n.addComponent<engine::Button>();
    // BuildBoardScene() looks this child up by name to shift the hint caption, so both places must
    // use the same one.
    Node& captionNode = n.addChild("Text");
    captionNode.rect().stretchToFill();
    captionNode.rect().anchoredPosition = {0, 8};
    auto& l = text(captionNode, caption, 46, Color(1, 1, 1));
    l.outlineWidth = 3;
    l.outlineColor = outline;
    return button;
}

} // namespace

void BuildBoardScene(Node& root) {
    Node& canvas = SceneFrame::Canvas(root);
    SceneFrame::PictureBackground(canvas, "background");

    Node& title = placeAt(canvas, "Title", {0.5f, 1}, {0, -78}, {900, 100});
    // Stays as plain "Level" until start() adds the number.
    auto& titleLabel = text(title, "Level", 78, kAccent);
    titleLabel.shadowOffset = {0, -4};
    titleLabel.shadowColor = Color(1, 1, 1, 0.85f);
    Node& progress = placeAt(canvas, "Progress", {0.5f, 1}, {0, -148}, {900, 50});
    auto& progressLabel = text(progress, "", 36, kInk.withAlpha(0.8f));
    progressLabel.font = "game-regular";

    Node& board = BoardPrefabs::Board(canvas);

    // Positions 330 apart with a width of 320 leave a gap of 10 between neighbouring buttons.
    engine::Button& shuffle = pillButton(canvas, "ShuffleButton", "ui/button_secondary", -330, 320, "Shuffle",
                                         Color::rgba8(40, 120, 150));
    engine::Button& check = pillButton(canvas, "CheckButton", "ui/button_primary", 0, 320, "Check", Color::rgba8(190, 70, 30));
    engine::Button& hint = pillButton(canvas, "HintButton", "ui/button_secondary", 330, 320, "Hint", Color::rgba8(40, 120, 150));
    // The hint button carries the bulb in front of its caption.
    if (Node* caption = hint.node().find("Text")) caption->rect().anchoredPosition = {34, 8};
    Node& bulb = placeAt(hint.node(), "Bulb", {0, 0.5f}, {70, 10}, {84, 84});
    auto& bulbImage = bulb.addComponent<engine::Image>();
    bulbImage.sprite = "ui/bulb";
    // The bulb lies over the button, so it must not take the taps meant for it.
    bulbImage.raycastTarget = false;

    Node& scene = root.addChild("BoardScene");
    auto& sc = scene.addComponent<BoardSceneSC>();
    // These have to be set before start() runs, since it reads them to set up the board and
    // connect the buttons.
    sc.gameController = board.getComponent<GameController>();
    sc.titleLabel = &titleLabel;
    sc.progressLabel = &progressLabel;
    sc.shuffleButton = &shuffle;
    sc.checkButton = &check;
    sc.hintButton = &hint;
}

void RegisterBoardScene(engine::SceneRegistry& registry) { registry.add(kBoardSceneName, BuildBoardScene); }

} // namespace game
