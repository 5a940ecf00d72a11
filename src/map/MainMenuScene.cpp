/*
 * Builds the main menu's node tree and hands the parts that change at run time to the MainSC
 * controller. BuildMainMenuScene creates MainSC first, because the section builders that follow
 * write label, list and panel references into its fields and connect button taps to its methods.
 * The sections are rows of one vertical column inside the safe area, while the background, popups,
 * touch blocker and fader belong to the canvas around it. Pack cards are not built here directly:
 * BuildPackBtn is registered as the list's cell template and runs when the list needs a cell.
 * State objects such as the lock, the play marker and the daily entry start hidden and wait for
 * their controllers.
 */
#include "map/MainMenuScene.h"

#include "app/DirectStart.h"
#include "app/SceneFader.h"
#include "app/SceneFrame.h"
#include "assets/InterfaceScaler.h"
#include "engine/core/BindWeak.h"
#include "engine/node/Build.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "assets/SafeAreaHelper.h"
#include "engine/node/ScrollRect.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/scene/SceneRegistry.h"
#include "map/DailyPuzzleBtnVC.h"
#include "map/MainSC.h"
#include "map/PackBtnVC.h"
#include "map/PackProgressVC.h"
#include "mascot/MascotPrefabs.h"
#include "services/ScreenReader.h"
#include "settings/LocalizedText.h"
#include "ui/GamePopupLook.h"
#include "ui/GamePopupTemplates.h"
#include "ui/ItemsListVC.h"
#include "ui/PopupsController.h"

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using Look = GamePopupLook;

// Dark brown carries names and values, the softer brown captions and hints. Teal marks the daily
// state and the progress fill, green a completed pack, orange the game's name and the new-puzzle
// dot.
constexpr Color kInk = Color::rgba8(92, 58, 34);
constexpr Color kSoftInk = Color::rgba8(150, 110, 78);
constexpr Color kTeal = Color::rgba8(42, 165, 149);
constexpr Color kGreen = Color::rgba8(34, 164, 99);
constexpr Color kOrange = Color::rgba8(255, 122, 58);

// The list slot takes its height from this too, so a taller card also makes the column taller.
constexpr Vec2 kCardSize{730, 1030};
// Leaves (730 - 650) / 2 = 40 units on each side of the card, the same as the gap above the
// picture.
constexpr float kPictureSide = 650;
constexpr float kPictureTop = 40;
constexpr float kMascotHeight = 150;
// From the left end of the name's row: clear of the name's 660 units in the middle of the
// 1080 of a phone, and centred on the name and the line under it.
constexpr Vec2 kMascotPlace{105, -42};

using engine::build::stretched;

// A child placed from its parent's anchor point (x right, y up).
Node& placed(Node& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position) {
    Node& n = parent.addChild(name);
    auto& r = n.rect();
    // With both anchors on one point, sizeDelta is the node's real size and not a difference from
    // the parent's size.
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.sizeDelta = size;
    r.anchoredPosition = position;
    return n;
}

// Gives a layout group the size to reserve for this child. Callers that leave the width to the
// layout pass -1.
engine::LayoutElement& sized(Node& n, float w, float h) {
    auto& le = n.addComponent<engine::LayoutElement>();
    le.preferredWidth = w;
    le.preferredHeight = h;
    return le;
}

engine::Image& picture(Node& n, const std::string& sprite) {
    auto& img = n.addComponent<engine::Image>();
    img.sprite = sprite;
    // Decoration must not take taps, or it would keep them from the button it lies on. Images that
    // have to receive touches are added directly instead of through this helper.
    img.raycastTarget = false;
    return img;
}

// Makes a one-line label that shrinks to fit its box, down to half the given size: 60 may go to
// 30. Callers override wrapping or shrinking afterwards where that does not suit. Without
// `localized` the label gets no LocalizedText, as for numbers and names that a controller writes
// later.
engine::Label& text(Node& n, const std::string& keyOrText, float size, Color color, bool localized) {
    auto& l = n.addComponent<engine::Label>();
    l.setText(keyOrText);
    l.fontSize = size;
    l.minSize = size * 0.5f;
    l.autoSize = true;
    l.wrap = false;
    l.color = color;
    if (localized) n.addComponent<LocalizedText>();
    return l;
}

void localizeLabel(engine::Button& button) {
    // Relies on the button's text node being a child named "Label"; when there is none, the button
    // is left as it is.
    if (Node* label = button.node().find("Label")) label->addComponent<LocalizedText>();
}

// --- the pack card ---------------------------------------------------------------------------

Node& pictureArea(Node& card, const std::string& name) {
    // Shared by the picture and the lock's shade, so the two cover exactly the same square.
    return placed(card, name, {0.5f, 1}, {0.5f, 1}, {kPictureSide, kPictureSide}, {0, -kPictureTop});
}

// Everything a closed pack shows hangs under one stretched node, so a single switch on `lockState`
// turns shade, icon, word and hint on or off together.
void buildLock(Node& card, PackBtnVC& vc) {
    Node& lock = stretched(card, "Lock");
    Node& shade = pictureArea(lock, "Shade");
    auto& dim = shade.addComponent<engine::Image>();
    dim.color = Color(0.22f, 0.14f, 0.09f, 0.55f);
    dim.cornerRadius = 66;
    // The shade covers most of the card, which is itself the button, so it has to let touches
    // through.
    dim.raycastTarget = false;
    picture(placed(shade, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {230, 230}, {0, 10}), "ui/lock");
    // Where the name of an open pack stands, and below it what opens this one.
    Node& label = placed(lock, "Label", {0.5f, 1}, {0.5f, 1}, {640, 84}, {0, -(kPictureTop + kPictureSide + 74)});
    text(label, "kLocked", 60, kSoftInk, true);
    Node& hint = placed(lock, "Hint", {0.5f, 0}, {0.5f, 0}, {600, 110}, {0, 44});
    engine::Label& h = text(hint, "kPackLockedHint", 38, kSoftInk, true);
    // The hint is a sentence, so the wrapping that text() turned off is turned on again; it can
    // still shrink if the lines do not fit in 600 by 110.
    h.wrap = true;
    h.autoSize = true;
    lock.setActive(false);
    vc.lockState = &lock;
}

void buildCompleted(Node& card, PackBtnVC& vc) {
    Node& done = stretched(card, "Completed");
    // The seal's centre is 62 units in from the top right corner and its half width is 88, so it
    // sticks out 26 units past both edges of the card.
    picture(placed(done, "Seal", {1, 1}, {0.5f, 0.5f}, {176, 176}, {-62, -62}), "packs/badge_completed");
    // Stands 60 to 150 units above the card's bottom, inside the play marker's 38 to 162. The two
    // would overlap if both were active.
    Node& label = placed(done, "Label", {0.5f, 0}, {0.5f, 0}, {560, 90}, {0, 60});
    engine::Label& l = text(label, "kCompleted", 54, kGreen, true);
    l.shadowOffset = {0, -2};
    l.shadowColor = Color(1, 1, 1, 0.8f);
    done.setActive(false);
    vc.completedState = &done;
}

// Only a marker: it has no Button and its picture ignores touches, so a tap on it goes to the
// card's own button.
void buildPlay(Node& card, PackBtnVC& vc) {
    Node& play = placed(card, "Play", {0.5f, 0}, {0.5f, 0}, {400, 124}, {0, 38});
    auto& img = picture(play, "ui/button_primary");
    img.type = engine::Image::Type::Sliced;
    // The face is the top 96 of the picture's 128 (a rim below): the icon and the word sit
    // together in its middle, whatever the word's length.
    Node& face = stretched(play, "Face");
    // Insets the stretched face by 24 units left and right and 16 above and below, then lifts it
    // by 8. In the 124 high marker that leaves 8 units above and 24 below, which keeps the content
    // off the rim.
    face.rect().sizeDelta = {-48, -32};
    face.rect().anchoredPosition = {0, 8};
    auto& row = face.addComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 16;
    row.childAlignment = engine::Alignment::MiddleCenter;
    // Without this the row would share its spare width between icon and word and pull them apart.
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    Node& icon = face.addChild("Icon");
    sized(icon, 64, 64);
    picture(icon, "popups/icon_play");
    Node& label = face.addChild("Label");
    // The width is left to the word itself, and the zero flexible width keeps the label from
    // growing into the free space.
    sized(label, -1, 80).flexibleWidth = 0;
    engine::Label& l = text(label, "kPlay", 54, Look::kWhite, true);
    // The label is as wide as its word here, so there is no fixed box to shrink into.
    l.autoSize = false;
    l.shadowOffset = {0, -3};
    l.shadowColor = Color(0.3f, 0.12f, 0.04f, 0.45f);
    play.setActive(false);
    vc.playBtnImg = &play;
}

} // namespace

// Also the factory for the list's cells, so it must build a complete card each time and keep no
// state between calls. The PackBtnVC is added before the parts, because the part builders store
// their nodes in its fields.
Node& BuildPackBtn(Node& parent) {
    Node& card = parent.addChild("PackBtn");
    // The size is set on the rectangle and again as the preferred size, since the list's row lays
    // its children out by the latter.
    card.rect().sizeDelta = kCardSize;
    sized(card, kCardSize.x, kCardSize.y);
    // Added directly and not through picture(), so it keeps receiving touches for the card's
    // button.
    auto& bg = card.addComponent<engine::Image>();
    bg.sprite = "ui/panel";
    bg.type = engine::Image::Type::Sliced;
    auto& button = card.addComponent<engine::Button>();
    button.pressedScale = 0.97f;
    // A closed pack keeps a solid card: the lock over its picture tells it is closed.
    button.disabledColor = Color(0.96f, 0.94f, 0.91f, 1);
    auto& vc = card.addComponent<PackBtnVC>();
    vc.btn = &button;

    Node& pic = pictureArea(card, "Picture");
    auto& img = picture(pic, vc.placeholderImgAddress);
    // Pack pictures that are not square are fitted into the 650 square without being stretched.
    img.preserveAspect = true;
    vc.bgImage = &img;

    // Measured down from the card's top, the picture ends at 690, the number takes 712 to 764 and
    // the name 764 to 848. The play marker begins at 1030 - 38 - 124 = 868, so 20 units stay free
    // above it. A change to one of these sizes moves the others' room.
    Node& number = placed(card, "Number", {0.5f, 1}, {0.5f, 1}, {600, 52}, {0, -(kPictureTop + kPictureSide + 22)});
    vc.packNumberLabel = &text(number, "", 38, kSoftInk, false);
    Node& name = placed(card, "Name", {0.5f, 1}, {0.5f, 1}, {640, 84}, {0, -(kPictureTop + kPictureSide + 74)});
    vc.packNameLabel = &text(name, "", 60, kInk, false);

    // The state objects come after the picture, because the lock's shade has to lie over it.
    buildPlay(card, vc);
    buildLock(card, vc);
    buildCompleted(card, vc);
    return card;
}

namespace {

// Beside the settings button, right of the mascot's place: the daily puzzle's name over
// today's state, a dot while today's puzzle waits, and a flame with the days in a row. Hidden
// until the controller finds a daily pool for the language.
void buildDailyPuzzleBtn(Node& bar, MainSC& sc) {
    // Wide enough for the longest name ("Günün bulmacası") at full size; the bar has room.
    Node& entry = placed(bar, "DailyPuzzleBtn", {1, 0.5f}, {1, 0.5f}, {340, 120}, {-180, 0});
    // The entry's right edge is 180 units from the bar's right end. The settings button reaches
    // 104 + 64 = 168 units in, which leaves a gap of 12 between them.
    auto& bg = entry.addComponent<engine::Image>();
    bg.sprite = "ui/panel";
    bg.type = engine::Image::Type::Sliced;
    bg.borderScale = 0.7f;
    auto& button = entry.addComponent<engine::Button>();
    button.pressedScale = 0.96f;
    auto& vc = entry.addComponent<DailyPuzzleBtnVC>();
    vc.btn = &button;
    Node& title = placed(entry, "Title", {0, 1}, {0, 1}, {304, 56}, {18, -10});
    engine::Label& t = text(title, "kDailyPuzzle", 38, kInk, false);
    t.align = engine::TextAlign::Left;
    vc.titleLabel = &t;
    // Ends at 18 + 250 = 268, before the flame, which begins at 340 - 30 - 28 = 282, so a long
    // state text shrinks instead of running under it.
    Node& state = placed(entry, "State", {0, 0}, {0, 0}, {250, 40}, {18, 14});
    engine::Label& st = text(state, "", 28, kTeal, false);
    st.align = engine::TextAlign::Left;
    vc.stateLabel = &st;
    // Centred 8 units inside the top left corner with a radius of 13, so the dot stands out 5
    // units on both sides.
    Node& mark = placed(entry, "NewMark", {0, 1}, {0.5f, 0.5f}, {26, 26}, {8, -8});
    auto& dot = mark.addComponent<engine::Image>();
    dot.color = kOrange;
    dot.cornerRadius = 13;
    dot.raycastTarget = false;
    vc.newMark = &mark;
    Node& flame = placed(entry, "Streak", {1, 0}, {0.5f, 0.5f}, {56, 64}, {-30, 34});
    picture(flame, "packs/icon_streak");
    Node& count = placed(flame, "Count", {0.5f, 0}, {0.5f, 0}, {48, 34}, {0, 6});
    engine::Label& c = text(count, "", 26, Look::kWhite, false);
    c.outlineWidth = 2;
    c.outlineColor = Color(0.75f, 0.3f, 0.08f, 1);
    // The count is a child of the flame, so hiding the badge hides its number as well.
    vc.streakBadge = &flame;
    vc.streakLabel = &c;
    entry.setActive(false);
    sc.dailyPuzzleBtnVC = &vc;
}

void buildTopBar(Node& column, MainSC& sc) {
    Node& bar = column.addChild("TopBar");
    sized(bar, -1, 136);

    // The score is anchored to the bar's left end, the daily entry and the settings button to the
    // right end, so a wider screen only widens the gap in the middle.
    Node& score = placed(bar, "Score", {0, 0.5f}, {0, 0.5f}, {320, 116}, {40, 0});
    auto& pill = score.addComponent<engine::Image>();
    pill.sprite = "ui/panel";
    pill.type = engine::Image::Type::Sliced;
    pill.borderScale = 0.7f;
    pill.raycastTarget = false;
    picture(placed(score, "Star", {0, 0.5f}, {0.5f, 0.5f}, {88, 88}, {62, 2}), "ui/star_filled");
    Node& value = placed(score, "Value", {0, 0.5f}, {0, 0.5f}, {196, 80}, {112, 2});
    // Shows 0 until MainSC writes the player's score, shortly before the scene is uncovered.
    engine::Label& l = text(value, "0", 56, kInk, false);
    l.align = engine::TextAlign::Left;
    sc.scoresLabel = &l;

    buildDailyPuzzleBtn(bar, sc);

    // The pivot is the centre, so the offset is the 40 unit margin plus half of the 128 wide
    // button.
    Node& settings = placed(bar, "SettingsBtn", {1, 0.5f}, {0.5f, 0.5f}, {128, 128}, {-40 - 64, 0});
    auto& simg = settings.addComponent<engine::Image>();
    simg.sprite = "packs/button_settings";
    auto& sbtn = settings.addComponent<engine::Button>();
    // The controller keeps the connection, and the handler is bound weakly so that the button does
    // not hold on to the controller.
    sc.builderTaps += sbtn.onClick.connect(engine::bindWeak(&sc, &MainSC::SettingsBtnTouched));
    // The button is only a picture, so the screen reader has no text on it to read and is given a
    // key.
    ScreenReader::SpeakAs(settings, "kSettingsTitle");
}

void buildTitle(Node& column) {
    Node& title = column.addChild("Title");
    sized(title, -1, 128);
    engine::Label& l = text(title, "Letterbloom", 104, kOrange, false);
    l.outlineWidth = 7;
    l.outlineColor = Look::kWhite;
    l.shadowOffset = {0, -7};
    l.shadowColor = Color(0.45f, 0.2f, 0.08f, 0.35f);

    // The menu mascot stands left of the name, as tall as the name and the line under it: it
    // drops in from above the screen and then looks about. Nothing of it takes a tap.
    Node& start = placed(title, "MascotStart", {0, 0.5f}, {0.5f, 0.5f}, {8, 8}, {kMascotPlace.x, 520});
    // The start mark has the mascot's own x, so the drop is straight down: from 520 above the
    // title's middle to 42 below it, 562 units.
    Node& mascot = MascotPrefabs::MenuMonster(title, start, kMascotHeight);
    auto& mr = mascot.rect();
    // The same anchor as the start mark's, so both positions are measured from one point.
    mr.anchorMin = mr.anchorMax = {0, 0.5f};
    // On a 1080 wide column the name leaves (1080 - 660) / 2 = 210 units on its left, and x = 105
    // is their middle. Title, gap and subtitle are 128 + 18 + 56 = 202 high; y = -42 puts the
    // mascot 106 below the title's top, close to their middle at 101.
    mr.anchoredPosition = kMascotPlace;

    Node& subtitle = column.addChild("Subtitle");
    sized(subtitle, -1, 56);
    text(subtitle, "kChoosePack", 44, kSoftInk, true);
}

void buildList(Node& column, MainSC& sc) {
    Node& slot = column.addChild("ListSlot");
    auto& le = sized(slot, -1, kCardSize.y + 20);
    // The minimum equals the preferred height, so a short screen cannot squeeze the cards. The
    // flexible height gives this row the space left over on a tall one.
    le.minHeight = kCardSize.y + 20;
    le.flexibleHeight = 1;

    Node& view = stretched(slot, "PacksList");
    // Catches drags in the gaps between the cards.
    view.addComponent<engine::Image>().color = Color(1, 1, 1, 0);
    auto& scroll = view.addComponent<engine::ScrollRect>();
    scroll.vertical = false;
    scroll.decelerationRate = 0.1f;
    scroll.scrollBar = engine::ScrollRect::ScrollBar::Hidden;  // the next card's edge already shows there is more

    Node& content = view.addChild("Content");
    // Spans the view's height and is pinned to its left edge with the pivot on the left, so the
    // row grows to the right as cards are added. The width starts at zero and is set by the fitter
    // below.
    auto& cr = content.rect();
    cr.anchorMin = {0, 0};
    cr.anchorMax = {0, 1};
    cr.pivot = {0, 0.5f};
    cr.sizeDelta = {0, 0};
    auto& row = content.addComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 36;
    row.childAlignment = engine::Alignment::MiddleLeft;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    // Makes the content as wide as its cards: three of them need 3 * 730 + 2 * 36 = 2262 units.
    // Without it the content would stay zero wide and leave nothing to scroll.
    content.addComponent<engine::ContentSizeFitter>().horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;

    // The middle of the view: the list compares its cells with this node to find the one in front.
    Node& snap = placed(view, "SnapPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {8, 8}, {0, 0});

    auto& list = view.addComponent<ItemsListVC>();
    list.scrollViewContent = &content;
    list.snapRect = &snap;
    list.centerEdgeCells = true;
    // The key has to be the identifier that MainSC::SetupCellForIndex asks the list for.
    list.registeredCellTemplates[MainSC::defaultPackBtnId] = BuildPackBtn;
    sc.packsListVC = &list;
}

void buildProgress(Node& column, MainSC& sc) {
    Node& slot = column.addChild("ProgressSlot");
    sized(slot, -1, 212);
    // The panel hides while the list scrolls; the slot keeps its place so nothing jumps.
    Node& panel = placed(slot, "PackProgress", {0.5f, 0.5f}, {0.5f, 0.5f}, {940, 212}, {0, 0});
    auto& bg = panel.addComponent<engine::Image>();
    bg.sprite = "ui/panel";
    bg.type = engine::Image::Type::Sliced;
    bg.raycastTarget = false;
    auto& vc = panel.addComponent<PackProgressVC>();

    // The left part ends at 52 + 560 = 612, and the reward box begins at 940 - 24 - 270 = 646, so
    // the texts and the bar stay clear of it.
    Node& caption = placed(panel, "Caption", {0, 1}, {0, 1}, {560, 50}, {52, -30});
    text(caption, "kWordsFound", 36, kSoftInk, true).align = engine::TextAlign::Left;
    Node& count = placed(panel, "Count", {0, 1}, {0, 1}, {560, 70}, {52, -78});
    engine::Label& cl = text(count, "", 54, kInk, false);
    cl.align = engine::TextAlign::Left;
    vc.guessedWordsCountLabel = &cl;

    Node& track = placed(panel, "Bar", {0, 0}, {0, 0}, {560, 34}, {52, 40});
    auto& timg = track.addComponent<engine::Image>();
    timg.color = Color(0.36f, 0.23f, 0.13f, 0.14f);
    timg.cornerRadius = 17;
    timg.raycastTarget = false;
    Node& fill = track.addChild("Fill");
    // Covers the whole track, with the pivot on its left edge so that a change in width or scale
    // leaves the left end in place.
    auto& fr = fill.rect();
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 1};
    fr.pivot = {0, 0.5f};
    fr.sizeDelta = {0, 0};
    auto& fimg = fill.addComponent<engine::Image>();
    fimg.color = kTeal;
    fimg.cornerRadius = 17;
    fimg.raycastTarget = false;
    vc.progressState = &fill;

    Node& reward = placed(panel, "Reward", {1, 0.5f}, {1, 0.5f}, {270, 168}, {-24, 0});
    auto& rimg = reward.addComponent<engine::Image>();
    rimg.sprite = "ui/panel_inset";
    rimg.type = engine::Image::Type::Sliced;
    rimg.raycastTarget = false;
    Node& rcap = placed(reward, "Caption", {0.5f, 1}, {0.5f, 1}, {240, 44}, {0, -14});
    text(rcap, "kPackReward", 30, kSoftInk, true);
    // Icon and count share the box's centre line: the icon spans -98 to -6 from it and the count
    // starts at 4, which leaves 10 units between them.
    Node& icon = placed(reward, "Icon", {0.5f, 0}, {0.5f, 0}, {92, 92}, {-52, 16});
    vc.rewardImg = &picture(icon, "ui/bulb");
    Node& rcount = placed(reward, "Count", {0.5f, 0}, {0, 0}, {130, 80}, {4, 22});
    engine::Label& rl = text(rcount, "+0", 60, Look::kRewardInk, false);
    rl.align = engine::TextAlign::Left;
    vc.rewardCountLabel = &rl;
    sc.packProgressVC = &vc;
}

void buildServices(Node& column, MainSC& sc) {
    Node& bar = column.addChild("GameServices");
    sized(bar, -1, 128);
    auto& row = bar.addComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 40;
    row.childAlignment = engine::Alignment::MiddleCenter;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    // Two buttons of 440 and the gap of 40 need 920 units, which fits the 1080 of a phone.
    auto& achievements = Look::PillButton(bar, "AchievementsBtn", "kAchievements", Look::ButtonStyle::Teal, {440, 124},
                                          "packs/icon_achievements");
    localizeLabel(achievements);
    sc.builderTaps += achievements.onClick.connect(engine::bindWeak(&sc, &MainSC::AchievementsBtnTouched));
    auto& leader = Look::PillButton(bar, "LeaderboardBtn", "kLeaderboard", Look::ButtonStyle::Teal, {440, 124},
                                    "packs/icon_leaderboard");
    localizeLabel(leader);
    sc.builderTaps += leader.onClick.connect(engine::bindWeak(&sc, &MainSC::LeaderboardBtnTouched));
    // MainSC switches this button off, and hides the whole bar through the list below, when game
    // services are disabled.
    sc.leaderBtn = &leader;
    sc.toDisableObjsWhenGameServicesIsDisabled.emplace_back(&bar);
}

} // namespace

void BuildMainMenuScene(Node& root) {
    // Has to come first: MainSC::Start waits for the startup manager, which a directly started
    // scene must bring up itself.
    BuildDirectStart(root);

    Node& canvas = SceneFrame::Canvas(root);
    // A tablet's wide screen would blow the portrait layout up past its bottom edge.
    canvas.addComponent<InterfaceScaler>(1.0f);

    SceneFrame::PictureBackground(canvas, "background");

    // The controller has its own node outside the canvas, so hiding or rebuilding interface nodes
    // does not touch it.
    Node& scene = root.addChild("MainMenu");
    auto& sc = scene.addComponent<MainSC>();

    // Only the column keeps to the safe area; the background, the popup layer and the touch
    // blocker belong to the canvas itself.
    Node& safe = stretched(canvas, "Safe");
    safe.addComponent<SafeAreaHelper>();
    Node& column = stretched(safe, "Column");
    auto& col = column.addComponent<engine::VerticalLayoutGroup>();
    // The rows are 136 + 128 + 56 + 1050 + 212 + 128 = 1710 high, with five gaps of 18 and 78 of
    // padding that makes 1878. Height beyond this goes to the list slot, so a new or taller row
    // must fit in what is left.
    col.padding = {0, 0, 34, 44};
    col.spacing = 18;
    col.childForceExpandWidth = true;
    col.childForceExpandHeight = false;
    // The order of these calls is the order of the rows from top to bottom.
    buildTopBar(column, sc);
    buildTitle(column);
    buildList(column, sc);
    buildProgress(column, sc);
    buildServices(column, sc);

    PopupsController& popups = SceneFrame::PopupLayer(canvas, "Popups");
    GamePopupTemplates::AddTo(popups);
    sc.popupsController = &popups;

    // Added after the popup layer. MainSC turns it on while loading and when leaving, and off once
    // the list is ready.
    sc.blockTouch = &SceneFrame::BlockTouches(canvas, "BlockTouch");

    // The scene opens covered and fades in once the list is ready.
    sc.sceneFader = &SceneFrame::CoveringFader(canvas);
}

void RegisterMainMenuScene(engine::SceneRegistry& registry) { registry.add(kMainMenuSceneName, BuildMainMenuScene); }

} // namespace game
