/*
 * Builds the node tree of the widget gallery in code, from the canvas down to the popup stages.
 * Small helpers each add a component or a child node and return a reference to it, so a caller can
 * go on to set fields the helper leaves alone. The build functions use them to fill one vertical
 * column, whose sections lie in the order of the calls. The sample popups are not built with the
 * rest: each stage gets a PopupsController with a template, and CheatSceneSC, which receives the
 * stages through its array, creates popups from it at run time.
 */
#include "dev/CheatScene.h"

#include "app/SceneFrame.h"
#include "dev/CheatSceneSC.h"
#include "dev/GalleryPopupVC.h"
#include "engine/node/Button.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "assets/SafeAreaHelper.h"
#include "engine/node/ScrollRect.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/scene/SceneRegistry.h"
#include "ui/PopupPrefab.h"
#include "ui/PopupsController.h"

#include <string>

namespace game {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

const Color kInk = Color::rgba8(92, 58, 34);
const Color kTeal = Color::rgba8(42, 165, 149);
const Color kWhite = Color::rgba8(255, 255, 255);

// Gives the node the size it asks of its parent's layout group. Callers pass -1 as the width for
// children of a column, which stretches the width itself. The returned element lets a caller add
// flexibleWidth.
engine::LayoutElement& sized(Node& n, float w, float h) {
    auto& le = n.addComponent<engine::LayoutElement>();
    le.preferredWidth = w;
    le.preferredHeight = h;
    return le;
}

// Adds a child that fills its parent and holds the text. Under a layout group the caller also
// gives the node a size through sized(); elsewhere the stretched rect holds, and a caller may
// shift it or change its anchors.
engine::Label& label(Node& parent, const std::string& name, const std::string& text, float size, Color color,
                     const char* font = "game") {
    Node& n = parent.addChild(name);
    n.rect().stretchToFill();
    auto& l = n.addComponent<engine::Label>();
    l.setText(text);
    l.fontSize = size;
    l.color = color;
    l.font = font;
    return l;
}

engine::Image& sprite(Node& n, const char* address, bool sliced = false) {
    auto& img = n.addComponent<engine::Image>();
    img.sprite = address;
    if (sliced) img.type = engine::Image::Type::Sliced;
    return img;
}

// Force-expansion is off both ways, so spare room is not shared out between the children. Whether
// the group also sets their sizes is left to the caller, through childControlWidth and
// childControlHeight.
engine::HorizontalLayoutGroup& row(Node& n, float spacing, engine::Alignment align) {
    auto& g = n.addComponent<engine::HorizontalLayoutGroup>();
    g.spacing = spacing;
    g.childAlignment = align;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    return g;
}

// Stretches the children across the column's width but does not spread spare height between them.
// Callers that need the column to set the heights turn on childControlHeight themselves.
engine::VerticalLayoutGroup& column(Node& n, float spacing, engine::RectOffset padding) {
    auto& g = n.addComponent<engine::VerticalLayoutGroup>();
    g.spacing = spacing;
    g.padding = padding;
    g.childForceExpandWidth = true;
    g.childForceExpandHeight = false;
    return g;
}

Node& pillButton(Node& parent, const std::string& name, const char* address, const std::string& text, float width) {
    Node& b = parent.addChild(name);
    sized(b, width, 128);
    sprite(b, address, true);
    b.addComponent<engine::Button>();
    auto& l = label(b, "Label", text, 46, kWhite);
    // Taking 12 off the height and lifting the label by 6 leaves the whole gap below: with a
    // centred pivot, the text area of a 128-high button runs from 12 to 128.
    l.node().rect().sizeDelta = {0, -12};  // sit on the face, above the rim
    l.node().setAnchoredPosition({0, 6});
    l.shadowOffset = {0, -3};
    l.shadowColor = Color(0.35f, 0.12f, 0.04f, 0.45f);
    return b;
}

Node& iconButton(Node& parent, const std::string& name, const char* address) {
    Node& b = parent.addChild(name);
    sized(b, 104, 104);
    sprite(b, address);
    b.addComponent<engine::Button>();
    return b;
}

void buildButtons(Node& column) {
    Node& buttons = column.addChild("Buttons");
    sized(buttons, -1, 132);
    row(buttons, 22, engine::Alignment::MiddleCenter);
    pillButton(buttons, "Play", "ui/button_primary", "Play", 290);
    pillButton(buttons, "Shop", "ui/button_secondary", "Shop", 290);
    Node& off = pillButton(buttons, "Off", "ui/button_primary", "Off", 200);
    // The disabled state and the faded look are set separately here, so enabling this button again
    // means restoring the image's colour as well.
    off.getComponent<engine::Button>()->interactable = false;
    off.getComponent<engine::Image>()->color = Color(0.85f, 0.82f, 0.8f, 0.55f);
    iconButton(buttons, "Pause", "ui/pause");
    iconButton(buttons, "Close", "ui/close");
}

void buildTiles(Node& column) {
    Node& tiles = column.addChild("Tiles");
    sized(tiles, -1, 150);
    row(tiles, 14, engine::Alignment::MiddleCenter);
    const std::string word = "LETTERS";
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Indices 1 and 4 are the two E's of LETTERS; both get the active tile and a white letter.
        bool picked = i == 1 || i == 4;
        // The name is made from the letter, so TileT and TileE each occur twice and a name alone
        // does not identify such a tile.
        Node& t = tiles.addChild(std::string("Tile") + word[i]);
        sized(t, 132, 132);
        sprite(t, picked ? "ui/tile_active" : "ui/tile");
        t.addComponent<engine::Button>();
        auto& l = label(t, "Letter", std::string(1, word[i]), 72, picked ? kWhite : kInk);
        l.node().setAnchoredPosition({0, 4});
    }
}

void buildList(Node& parent) {
    Node& view = parent.addChild("List");
    // 500 is the preferred width; flexibleWidth lets the list take the room that the cards leave
    // in the row.
    sized(view, 500, 660).flexibleWidth = 1;
    sprite(view, "ui/panel_inset", true);
    view.addComponent<engine::RectMask2D>();
    auto& scroll = view.addComponent<engine::ScrollRect>();
    scroll.horizontal = false;

    Node& content = view.addChild("Content");
    // The content hangs from the view's top edge, and its top pivot makes it grow downwards as the
    // fitter sets the height. The rows ask for 14 * 96, plus 13 gaps of 14 and 36 of padding: 1562
    // against a view of 660, so there is something to scroll.
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0.5f, 1};
    content.rect().sizeDelta = {0, 0};
    column(content, 14, {18, 18, 18, 18});
    content.addComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;

    for (int i = 1; i <= 14; ++i) {
        Node& r = content.addChild("Pack" + std::to_string(i));
        sized(r, -1, 96);
        sprite(r, "ui/panel", true).borderScale = 0.6f;
        auto& g = row(r, 8, engine::Alignment::MiddleLeft);
        g.padding = {28, 22, 8, 14};
        g.childControlWidth = g.childControlHeight = true;
        r.addComponent<engine::Button>().pressedScale = 0.97f;
        auto& name = label(r, "Name", "Pack " + std::to_string(i), 38, kInk);
        name.align = engine::TextAlign::Left;
        // The flexible name takes the row's spare width, which pushes the stars or the lock to the
        // right end.
        sized(name.node(), 160, 60).flexibleWidth = 1;
        // Packs 1 to 4 get 3, 3, 2 and 1 stars; pack 3, for instance, gives 3 - 1 = 2. From pack 5
        // on the value is 0 and not used, as those rows show a lock.
        const int stars = i <= 3 ? 3 - (i == 3) : (i == 4 ? 1 : 0);
        if (i <= 4) {
            for (int s = 0; s < 3; ++s) {
                Node& star = r.addChild("Star" + std::to_string(s));
                sized(star, 50, 50);
                sprite(star, s < stars ? "ui/star_filled" : "ui/star_empty");
            }
        } else {
            Node& lock = r.addChild("Lock");
            sized(lock, 54, 54);
            sprite(lock, "ui/lock");
        }
    }
}

void buildCards(Node& parent) {
    Node& cards = parent.addChild("Cards");
    // The three cards need 320 + 140 + 136 plus two gaps of 22, which is 640 of these 660.
    sized(cards, 440, 660);
    auto& g = column(cards, 22, {0, 0, 0, 0});
    g.childControlHeight = true;

    Node& text = cards.addChild("Labels");
    sized(text, -1, 320);
    sprite(text, "ui/panel", true);
    column(text, 6, {34, 30, 30, 26});
    auto& heading = label(text, "Heading", "Labels", 44, kInk);
    heading.align = engine::TextAlign::Left;
    sized(heading.node(), -1, 58);
    // The sample mixes accented Latin and Cyrillic letters, so a glyph that the font lacks shows
    // up here.
    auto& body = label(text, "Body", "Wrapped text in Comfortaa, in every language: Ğüzel, niño, ёжик.", 30, kInk,
                       "game-regular");
    body.align = engine::TextAlign::TopLeft;
    sized(body.node(), -1, 170);

    Node& rounded = cards.addChild("Rounded");
    sized(rounded, -1, 140);
    auto& face = rounded.addComponent<engine::Image>();
    face.color = kTeal;
    face.cornerRadius = 40;
    auto& caption = label(rounded, "Caption", "Rounded panel", 40, kWhite);
    caption.shadowOffset = {0, -3};
    Node& badge = rounded.addChild("Badge");
    // Rounded has no layout group, so the badge keeps its own anchors at the top right corner.
    // With a centred pivot, a 72-wide badge moved in by 14 reaches 36 - 14 = 22 past the edges.
    badge.rect().anchorMin = badge.rect().anchorMax = {1, 1};
    badge.setSize({72, 72});
    badge.setAnchoredPosition({-14, -14});
    sprite(badge, "ui/badge");
    label(badge, "Count", "3", 36, kWhite);

    Node& hints = cards.addChild("Hints");
    sized(hints, -1, 136);
    sprite(hints, "ui/panel_inset", true);
    auto& hr = row(hints, 18, engine::Alignment::MiddleCenter);
    hr.childControlWidth = hr.childControlHeight = true;
    Node& bulb = hints.addChild("Bulb");
    sized(bulb, 96, 96);
    sprite(bulb, "ui/bulb");
    auto& hl = label(hints, "Count", "x 12 hints", 38, kInk);
    sized(hl.node(), 220, 60);
}

// A sample popup of the gallery: title and, unless it is a speech bubble, an OK button.
Node& galleryPopup(Node& parent, PopupPrefab::Motion motion) {
    const bool bubble = motion == PopupPrefab::Motion::Pop;
    PopupFrame f = PopupPrefab::BuildFrame(parent, bubble ? "Bubble" : "Popup", bubble ? Vec2{290, 130} : Vec2{270, 300},
                                           motion);
    auto& vc = f.root->addComponent<GalleryPopupVC>();
    PopupPrefab::Wire(vc, f, motion);
    // The text stays empty until GalleryPopupVC::Setup fills it through titleLabel.
    auto& title = label(*f.body, "Title", "", bubble ? 32 : 40, kInk);
    vc.titleLabel = &title;
    // A bubble's okButton stays null, and Setup then skips the button.
    if (!bubble) {
        title.node().rect().sizeDelta = {-40, -120};
        title.node().setAnchoredPosition({0, 50});
        Node& ok = f.body->addChild("Ok");
        ok.rect().anchorMin = ok.rect().anchorMax = {0.5f, 0};
        ok.rect().pivot = {0.5f, 0};
        ok.setSize({190, 100});
        ok.setAnchoredPosition({0, 26});
        sprite(ok, "ui/button_primary", true).borderScale = 0.8f;
        vc.okButton = &ok.addComponent<engine::Button>();
        auto& l = label(ok, "Label", "OK", 38, kWhite);
        l.node().setAnchoredPosition({0, 5});
    } else {
        title.node().rect().sizeDelta = {-30, -20};
    }
    return *f.root;
}

void buildPopupStages(Node& column, CheatSceneSC& sc) {
    auto& heading = label(column, "PopupsTitle", "Popups", 44, kInk);
    heading.align = engine::TextAlign::Left;
    sized(heading.node(), -1, 56);

    Node& stages = column.addChild("Stages");
    sized(stages, -1, 560);
    auto& g = row(stages, 24, engine::Alignment::MiddleCenter);
    g.childControlWidth = g.childControlHeight = true;
    // row() turned this off; with it on, the three stages share the spare width.
    g.childForceExpandWidth = true;

    // The bubble's stage in the middle: its target then lies in the bottom-middle ninth of the
    // screen and the bubble opens above it.
    const PopupPrefab::Motion motions[3] = {PopupPrefab::Motion::Scale, PopupPrefab::Motion::Pop,
                                            PopupPrefab::Motion::SlideIn};
    const char* names[3] = {"Scale", "Pop", "SlideIn"};
    const char* titles[3] = {"Grows in", "Tap the letters!", "Slides up"};
    // motions, names, titles and sc.stages share one index, so their entries and their size of
    // three must change together.
    for (int i = 0; i < 3; ++i) {
        Node& stage = stages.addChild(std::string("Stage") + names[i]);
        sized(stage, 300, 560);
        sprite(stage, "ui/panel_inset", true);
        // The popup layer is a child of the stage, so this mask also cuts off the part of a popup
        // that lies outside during its motion.
        stage.addComponent<engine::RectMask2D>();
        auto& caption = label(stage, "Caption", names[i] == std::string("SlideIn") ? "Slide in" : names[i], 30, kInk,
                              "game-regular");
        caption.node().rect().anchorMin = {0, 0};
        caption.node().rect().anchorMax = {1, 0};
        caption.node().rect().pivot = {0.5f, 0};
        caption.node().rect().sizeDelta = {0, 56};
        if (motions[i] == PopupPrefab::Motion::Pop) {
            // The speech bubble points at a bulb, as the mascot's bubble points at the mascot.
            Node& bulb = stage.addChild("Bulb");
            bulb.rect().anchorMin = bulb.rect().anchorMax = {0.5f, 0};
            bulb.rect().pivot = {0.5f, 0};
            bulb.setSize({120, 120});
            bulb.setAnchoredPosition({0, 64});
            sprite(bulb, "ui/bulb");
            sc.stages[static_cast<std::size_t>(i)].pointAt = &bulb;
        }
        // Added after the caption and the bulb, so that popups are drawn over them.
        Node& layer = stage.addChild("Layer");
        layer.rect().stretchToFill();
        auto& popups = stage.addComponent<PopupsController>();
        popups.popupsParent = &layer;
        const PopupPrefab::Motion m = motions[i];
        // m is captured by value because the template is used after this loop has ended. The three
        // controllers register the same class; the captured motion is what makes their popups
        // differ.
        popups.sceneSpecificPopups.push_back(
            PopupTemplate::Of<GalleryPopupVC>([m](Node& p) -> Node& { return galleryPopup(p, m); }));
        sc.stages[static_cast<std::size_t>(i)].popups = &popups;
        // Stage keeps the bare pointer, so a title must outlive the scene, as a string literal
        // does.
        sc.stages[static_cast<std::size_t>(i)].title = titles[i];
    }
}

void buildCheatScene(Node& root) {
    Node& canvas = SceneFrame::Canvas(root);
    SceneFrame::PictureBackground(canvas, "background");

    Node& safe = canvas.addChild("Safe");
    safe.rect().stretchToFill();
    safe.addComponent<SafeAreaHelper>();

    Node& col = safe.addChild("Column");
    col.rect().stretchToFill();
    // The seven sections ask for 1698 in height, and six gaps of 26 bring that to 1854 before
    // padding. Making one section taller uses up room for the rest.
    auto& g = column(col, 26, {44, 44, 50, 40});
    g.childControlHeight = true;

    // Must exist before buildPopupStages(), which writes the stages into it.
    auto& sc = canvas.addComponent<CheatSceneSC>();

    auto& title = label(col, "Title", "Widget gallery", 76, kInk);
    title.shadowOffset = {0, -4};
    title.shadowColor = Color(1, 1, 1, 0.8f);
    sized(title.node(), -1, 96);
    auto& sub = label(col, "Subtitle", "Buttons, a list, layout groups, labels, panels and popups", 32, kInk,
                      "game-regular");
    sized(sub.node(), -1, 44);

    buildButtons(col);
    buildTiles(col);

    Node& middle = col.addChild("Middle");
    sized(middle, -1, 660);
    auto& mr = row(middle, 26, engine::Alignment::UpperCenter);
    mr.childControlWidth = mr.childControlHeight = true;
    buildList(middle);
    buildCards(middle);

    buildPopupStages(col, sc);
}

} // namespace

void RegisterCheatScene(engine::SceneRegistry& registry) { registry.add("CheatScene", buildCheatScene); }

} // namespace game
