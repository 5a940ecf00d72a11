/*
 * Builds the mascot's development scene in code and hands the finished objects to MascotSceneSC,
 * which runs it. Objects on the main canvas are placed by hand, measured from its bottom-left
 * corner, while child order and canvas order decide what covers what. The effects node is
 * therefore added last on the main canvas, and the speech bubbles get a canvas of their own. The
 * controller receives its references at the end, once the objects they point to exist.
 */
#include "dev/MascotScene.h"

#include "app/SceneFrame.h"
#include "dev/MascotSceneSC.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "mascot/AnimationsManager.h"
#include "mascot/MascotPrefabs.h"
#include "mascot/MonsterBtnVC.h"
#include "settings/LocalizedText.h"
#include "ui/PopupsController.h"

namespace game {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// Placed by its centre, from the canvas's bottom-left corner.
Node& at(Node& parent, const char* name, Vec2 centre, Vec2 size) {
    Node& n = parent.addChild(name);
    auto& r = n.rect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = centre;
    r.sizeDelta = size;
    return n;
}

Node& canvas(Node& root, const char* name, int order) {
    Node& c = SceneFrame::Canvas(root, name);
    c.getComponent<engine::Canvas>()->sortingOrder = order;
    return c;
}

engine::Button& pill(Node& parent, const char* name, Vec2 centre, const char* sprite, const char* key, Color outline) {
    Node& n = at(parent, name, centre, {250, 116});
    auto& image = n.addComponent<engine::Image>();
    image.sprite = sprite;
    image.type = engine::Image::Type::Sliced;
    auto& button = n.addComponent<engine::Button>();
    Node& caption = n.addChild("Text");
    caption.rect().stretchToFill();
    caption.rect().sizeDelta = {-40, -20};  // room inside the pill's rim; long captions shrink
    caption.rect().anchoredPosition = {0, 6};
    auto& l = caption.addComponent<engine::Label>();
    // This is the localization key, not the final caption; LocalizedText is added once the label
    // holds it.
    l.setText(key);
    l.fontSize = 40;
    l.color = Color(1, 1, 1);
    // The caption stays on one line: if it is too long at size 40 it shrinks, down to 26 at the
    // least.
    l.wrap = false;
    l.autoSize = true;
    l.minSize = 26;
    l.outlineWidth = 3;
    l.outlineColor = outline;
    caption.addComponent<LocalizedText>();
    return button;
}

} // namespace

void BuildMascotScene(Node& root) {
    Node& main = canvas(root, "Canvas", 0);
    SceneFrame::PictureBackground(main, "background");

    // A reward in light rays (the rays come from the effects' templates when the scene starts).
    Node& reward = at(main, "Reward", {400, 1540}, {230, 230});
    auto& star = reward.addComponent<engine::Image>();
    star.sprite = "ui/star_filled";
    // The star is decoration and must not catch taps.
    star.raycastTarget = false;

    Node& menuStart = at(main, "MenuMonsterStart", {1300, 1330}, {10, 10});
    Node& menu = MascotPrefabs::MenuMonster(main, menuStart, 300);
    // The same corner anchors as in at(), so the mascot and its start marker share one coordinate
    // system: the marker is at x 1300, the mascot at 870, both at height 1330.
    menu.rect().anchorMin = menu.rect().anchorMax = {0, 0};
    menu.setAnchoredPosition({870, 1330});

    Node& monster = MascotPrefabs::MonsterButton(main, 400);
    monster.rect().anchorMin = monster.rect().anchorMax = {0, 0};
    monster.setAnchoredPosition({540, 430});

    const Color orange = Color::rgba8(190, 70, 30), teal = Color::rgba8(40, 120, 150);
    // Two columns of pills: 250 wide and centred on 150 and 930, they span 25 to 275 and 805 to
    // 1055. Steps of 150 leave gaps of 34 between pills 116 high.
    engine::Button& joy = pill(main, "JoyButton", {150, 580}, "ui/button_primary", "kMascotJoy", orange);
    engine::Button& fail = pill(main, "FailButton", {150, 430}, "ui/button_primary", "kMascotFail", orange);
    engine::Button& hint = pill(main, "HintButton", {150, 280}, "ui/button_primary", "kMascotHint", orange);
    engine::Button& clue = pill(main, "ClueButton", {930, 580}, "ui/button_secondary", "kMascotClue", teal);
    engine::Button& wonder = pill(main, "WonderButton", {930, 430}, "ui/button_secondary", "kMascotWonder", teal);
    engine::Button& bonus = pill(main, "BonusButton", {930, 280}, "ui/button_secondary", "kMascotBonus", teal);

    // Above the scene's objects: one-shot effects are drawn over what they point at.
    Node& effects = main.addChild("Effects");
    effects.rect().stretchToFill();
    auto& animations = effects.addComponent<AnimationsManager>();
    animations.animationTemplates = MascotPrefabs::EffectTemplates();

    // The mascot's own popup stack, above everything, for its speech bubbles.
    Node& bubbles = canvas(root, "MonsterPopups", 10);
    auto& popups = bubbles.addComponent<PopupsController>();
    popups.popupsParent = &bubbles;
    // The template takes the mascot's node, so the mascot has to be built before this.
    popups.sceneSpecificPopups.push_back(MascotPrefabs::InfoMonsterPopupTemplate(&monster));

    Node& controller = root.addChild("MascotScene");
    auto& sc = controller.addComponent<MascotSceneSC>();
    // start() reads these references, so they are filled in while the scene is being built.
    sc.monster = monster.getComponent<MonsterBtnVC>();
    sc.monsterPopups = &popups;
    sc.animations = &animations;
    sc.reward = &reward;
    sc.joyBtn = &joy;
    sc.failBtn = &fail;
    sc.clueBtn = &clue;
    sc.wonderBtn = &wonder;
    sc.bonusBtn = &bonus;
    sc.hintBtn = &hint;
}

void RegisterMascotScene(engine::SceneRegistry& registry) { registry.add(kMascotSceneName, BuildMascotScene); }

} // namespace game
