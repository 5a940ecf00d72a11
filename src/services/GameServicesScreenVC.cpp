/*
 * Builds the leaderboard and achievements popups and opens them on a popup stack in the current
 * scene. The Open calls go through create(), which takes the stack from Host(), adds the template
 * if the first Create gives nothing, and passes the popup to a Setup call before Show. Both Setup
 * calls first record what they show, then let Prepare size the body and add the title and button,
 * and last place their own content on that body. The body is held weakly, so without it a Setup
 * still returns the popup, only unfilled.
 */
#include "services/GameServicesScreenVC.h"

#include "engine/core/BindWeak.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "engine/node/ScrollRect.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "settings/LocalizedText.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupsController.h"

#include <algorithm>

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;
using Look = GamePopupLook;

namespace {

constexpr float kWidth = 920;
constexpr float kRowHeight = 176;
constexpr float kRowSpacing = 18;
// Rows shown in full before the list needs scrolling; it also caps the height of the popup.
constexpr int kRowsInSight = 5;
constexpr const char* kOverlayName = "GameServicesOverlay";
const Color kUnlockedStrip = Color::rgba8(255, 236, 196);

// The search resumes after the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, since an empty string matches at every position and
// the loop would not end.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Digits in groups of three, so a big score reads at a glance.
std::string groupedNumber(std::int64_t value) {
    // The sign is set aside so that it does not count as a digit: -123456 gives "-123 456".
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the digits still to come are a multiple of three. For 1234567 that
        // is at i = 1 (6 left) and i = 4 (3 left), giving "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

engine::Image& strip(Node& n, Color color) {
    auto& img = n.addComponent<engine::Image>();
    img.sprite = "ui/panel_inset";
    img.type = engine::Image::Type::Sliced;
    img.color = color;
    // The strip is only a background and takes no touches itself.
    img.raycastTarget = false;
    return img;
}

engine::Label& leftText(Node& parent, const char* name, const std::string& text, float size, Color color, Vec2 box,
                        Vec2 at) {
    auto& l = Look::Text(parent, name, text, size, color, box, at);
    l.align = engine::TextAlign::Left;
    return l;
}

void achievementRow(Node& content, const GameServicesScreenVC::AchievementRow& row) {
    Node& n = content.addChild("Achievement");
    // The list's layout group does not control child sizes, so the row has to bring its own width
    // and height.
    n.rect().sizeDelta = {800, kRowHeight};
    auto& le = n.addComponent<engine::LayoutElement>();
    le.preferredWidth = 800;
    le.preferredHeight = kRowHeight;
    strip(n, row.unlocked ? kUnlockedStrip : Color(1, 1, 1, 1));
    Look::Picture(n, "Medal", row.unlocked ? "settings/medal" : "settings/medal_locked", {132, 132}, {-310, 2});
    auto& name = leftText(n, "Name", row.name, 46, row.unlocked ? Look::kInk : Look::kSoftInk, {480, 60}, {-10, 34});
    // The name stays on one line because the description starts right below it.
    name.wrap = false;
    auto& info = leftText(n, "Description", row.description, 32, Look::kSoftInk, {480, 76}, {-10, -36});
    info.align = engine::TextAlign::TopLeft;  // under the name, however many lines it takes
    info.lineSpacing = 1.05f;
    Look::Picture(n, "State", row.unlocked ? "popups/check" : "ui/lock", {76, 76}, {330, 2});
}

} // namespace

// Makes only what both screens share: the frame, the body and the close button. The height of 1200
// is provisional, as Prepare sets the real one for each screen.
Node& GameServicesScreenVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<GameServicesScreenVC>(parent, "GameServicesScreen", {kWidth, 1200});
    auto* vc = f.root->getComponent<GameServicesScreenVC>();
    vc->body = f.body;
    auto& close = Look::CloseButton(*f.body);
    // The tap handler holds the popup weakly, so a tap that arrives after the popup is gone does
    // nothing.
    engine::WeakRef<GameServicesScreenVC> self(vc);
    vc->closeTap_ = close.onClick.connect([self] {
        if (auto* p = self.get()) p->PopupBgTapped();
    });
    return *f.root;
}

PopupTemplate GameServicesScreenVC::Template() {
    return PopupTemplate::Of<GameServicesScreenVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

// Walks the stacks from the back and takes the first that is active and has a parent node for its
// popups. An overlay made by an earlier call meets both conditions while it stays active, so it is
// found again instead of a second one being added.
PopupsController* GameServicesScreenVC::Host() {
    if (!engine::World::exists()) return nullptr;
    Node& scene = engine::World::current().sceneRoot();
    std::vector<PopupsController*> stacks;
    scene.getComponentsInChildren(stacks);
    for (auto it = stacks.rbegin(); it != stacks.rend(); ++it)
        if ((*it)->isActiveAndEnabled() && (*it)->popupsParent) return *it;

    // No popup stack in this scene: an overlay canvas above everything, with a stack of its own.
    Node& overlay = scene.addChild(kOverlayName);
    auto& canvas = overlay.addComponent<engine::Canvas>();
    canvas.sortingOrder = 1000;
    overlay.addComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};
    auto& stack = overlay.addComponent<PopupsController>();
    stack.popupsParent = &overlay;
    return &stack;
}

namespace {
GameServicesScreenVC* create() {
    PopupsController* host = GameServicesScreenVC::Host();
    if (!host) return nullptr;
    auto* screen = host->Create<GameServicesScreenVC>();
    if (!screen) {
        // The template stays on the stack, so it is there for later opens. If the second Create
        // fails too, the caller gets null.
        host->sceneSpecificPopups.push_back(GameServicesScreenVC::Template());
        screen = host->Create<GameServicesScreenVC>();
    }
    return screen;
}
} // namespace

GameServicesScreenVC* GameServicesScreenVC::OpenLeaderboard(std::optional<std::int64_t> bestScore) {
    GameServicesScreenVC* screen = create();
    if (!screen) return nullptr;
    // Filled before Show, so the popup never appears empty. The chained call is sound because the
    // Setup calls return the popup itself, even without a body.
    screen->SetupLeaderboard(bestScore)->Show();
    return screen;
}

GameServicesScreenVC* GameServicesScreenVC::OpenAchievements(const std::vector<AchievementRow>& rows) {
    GameServicesScreenVC* screen = create();
    if (!screen) return nullptr;
    screen->SetupAchievements(rows)->Show();
    return screen;
}

// Adds a new ribbon and button on each call, which is why a popup is set up for one screen and
// only once.
void GameServicesScreenVC::Prepare(float bodyHeight, const std::string& titleKey) {
    SetupPopup(nullptr);
    SetHideOnBgTapEnabled(true);
    if (Node* b = body.get()) {
        b->rect().sizeDelta = {kWidth, bodyHeight};
        Look::Ribbon(*b, LocalizedText::T(titleKey), 680);
        auto& ok = Look::PillButton(*b, "OkButton", LocalizedText::T("kClose"), Look::ButtonStyle::Orange, {480, 136});
        // Anchored to the middle of the bottom edge, so the button keeps its distance from it
        // whatever `bodyHeight` is.
        ok.node().rect().anchorMin = ok.node().rect().anchorMax = {0.5f, 0};
        ok.node().setAnchoredPosition({0, 110});
        okTap_ = ok.onClick.connect(engine::bindWeak(this, &GameServicesScreenVC::PopupBgTapped));
        // Above the ribbon added just now.
        if (Node* close = b->find("Close")) close->setAsLastSibling();
    }
}

GameServicesScreenVC* GameServicesScreenVC::SetupLeaderboard(std::optional<std::int64_t> bestScore) {
    screen_ = Screen::Leaderboard;
    score_ = bestScore;
    Prepare(1150, "kLeaderboard");
    Node* b = body.get();
    if (!b) return this;
    // The rays share the trophy's centre and are added first, so they lie behind it.
    Look::Rays(*b, {470, 470}, {0, 290});
    Look::Picture(*b, "Trophy", "popups/trophy", {280, 280}, {0, 290});
    Look::Text(*b, "Caption", LocalizedText::T("kBestScore"), 46, Look::kSoftInk, {760, 70}, {0, 90});

    Node& card = Look::Place(*b, "PlayerRow", {800, 200}, {0, -80});
    strip(card, kUnlockedStrip);
    // Only a missing score leads to the "no score yet" text; a best score of 0 is shown as a
    // score.
    if (bestScore) {
        Node& rank = Look::Place(card, "Rank", {124, 124}, {-310, 2});
        rank.addComponent<engine::Image>().sprite = "settings/rank_badge";
        rank.getComponent<engine::Image>()->raycastTarget = false;
        // The place is a fixed "1", since the card lists no other player.
        auto& place = Look::Text(rank, "Place", "1", 60, Look::kWhite, {100, 80}, {0, 4});
        place.outlineWidth = 3;
        place.outlineColor = Color::rgba8(190, 110, 10);
        auto& you = leftText(card, "Name", LocalizedText::T("kYou"), 54, Look::kInk, {280, 80}, {-90, 2});
        you.wrap = false;
        Look::Picture(card, "Star", "ui/star_filled", {76, 76}, {70, 4});
        auto& score = Look::Text(card, "Score", groupedNumber(*bestScore), 68, Look::kRewardInk, {250, 96}, {240, 4});
        score.wrap = false;
        score.align = engine::TextAlign::Right;
        score.outlineWidth = 3;
        score.outlineColor = Look::kWhite;
    } else {
        auto& none = Look::Text(card, "Empty", LocalizedText::T("kNoScoreYet"), 42, Look::kSoftInk, {720, 150}, {0, 2});
        none.lineSpacing = 1.1f;
    }
    Look::Text(*b, "Hint", LocalizedText::T("kLeaderboardHint"), 36, Look::kSoftInk, {760, 110}, {0, -265})
        .lineSpacing = 1.1f;
    return this;
}

GameServicesScreenVC* GameServicesScreenVC::SetupAchievements(const std::vector<AchievementRow>& rows) {
    screen_ = Screen::Achievements;
    rows_ = rows;
    // At least one row's height is kept, so an empty list still gets a box of 176 + 8 = 184.
    const int inSight = std::clamp(static_cast<int>(rows.size()), 1, kRowsInSight);
    // Rows, the gaps between them, and 8 for the group's padding of 4 + 4. Three rows give 528 +
    // 36 + 8 = 572; six give 960 for the five in sight plus 88 for the half row, 1048.
    float listHeight = inSight * kRowHeight + (inSight - 1) * kRowSpacing + 8;
    // More rows than fit: half a row peeks out at the bottom, so the list reads as scrollable.
    if (static_cast<int>(rows.size()) > kRowsInSight) listHeight += kRowHeight * 0.5f;
    const float header = 250, footer = 230;
    // The body grows with the list: with three rows it is 250 + 572 + 230 = 1052 high.
    Prepare(header + listHeight + footer, "kAchievements");
    Node* b = body.get();
    if (!b) return this;

    const auto unlocked = std::count_if(rows.begin(), rows.end(), [](const AchievementRow& r) { return r.unlocked; });
    // The text carries its own placeholders, so a translation may order them freely: "{0}/{1}"
    // with two of five unlocked becomes "2/5".
    std::string summary = replaceAll(LocalizedText::T("kAchievementsUnlocked"), "{0}", std::to_string(unlocked));
    summary = replaceAll(summary, "{1}", std::to_string(rows.size()));
    auto& caption = Look::Text(*b, "Summary", summary, 44, Look::kSoftInk, {760, 64}, {0, -170});
    caption.node().rect().anchorMin = caption.node().rect().anchorMax = {0.5f, 1};

    Node& list = Look::Place(*b, "List", {820, listHeight}, {0, -header}, {0.5f, 1});
    // With the pivot on the top edge, the list starts exactly `header` below the top of the body
    // and extends down from there.
    list.rect().pivot = {0.5f, 1};
    list.addComponent<engine::RectMask2D>();
    auto& scroll = list.addComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    Node& content = list.addChild("Content");
    // Stretched across the list's width and pinned to its top. The height starts at 0 and comes
    // from the size fitter below, so it follows the number of rows.
    content.rect().anchorMin = {0, 1};
    content.rect().anchorMax = {1, 1};
    content.rect().pivot = {0.5f, 1};
    content.rect().sizeDelta = {0, 0};
    auto& g = content.addComponent<engine::VerticalLayoutGroup>();
    g.spacing = kRowSpacing;
    g.padding = {0, 0, 4, 4};
    g.childAlignment = engine::Alignment::UpperCenter;
    // The rows keep the size achievementRow gave them; they are neither resized nor stretched to
    // fill the list.
    g.childControlWidth = g.childControlHeight = false;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    content.addComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    for (const AchievementRow& row : rows) achievementRow(content, row);
    return this;
}

} // namespace game
