#include "play/GameScene.h"

#include "app/DirectStart.h"
#include "app/SceneFader.h"
#include "app/SceneFrame.h"
#include "board/BoardPrefabs.h"
#include "board/GameController.h"
#include "board/HintAC.h"
#include "board/TutorialController.h"
#include "board/WordGuessedAC.h"
#include "board/WordsListViewVC.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Signal.h"
#include "engine/node/Build.h"
#include "engine/node/Button.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "assets/ResolutionMonitor.h"
#include "assets/SafeAreaHelper.h"
#include "content/GameDataManager.h"
#include "progress/PlayerData.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/scene/SceneRegistry.h"
#include "mascot/AnimationsManager.h"
#include "mascot/MascotPrefabs.h"
#include "mascot/MonsterBtnVC.h"
#include "monetization/NoInternetPopupVC.h"
#include "monetization/StorePopupVC.h"
#include "play/AchievementsChecker.h"
#include "play/BannerSpaceVC.h"
#include "play/GameKeyboardInput.h"
#include "play/GameSC.h"
#include "play/HintBtnVC.h"
#include "play/StarsController.h"
#include "services/GameServiceIds.h"
#include "services/ReviewController.h"
#include "services/ReviewPopupVC.h"
#include "services/ScreenReader.h"
#include "settings/LocalizedText.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupTemplates.h"
#include "ui/PopupsController.h"
#include "ui/StateButton.h"

namespace game {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

const Color kInk = Color::rgba8(92, 58, 34);
const Color kAccent = Color::rgba8(214, 84, 42);

using engine::build::placeAt;
using engine::build::picture;
using engine::build::stretched;
using engine::build::text;

// A round button of `sprite` with an icon in the middle.
engine::Button& roundButton(Node& parent, const char* name, Vec2 position, const char* sprite, const char* icon,
                            float iconSize) {
    // The anchor is the middle of the parent's bottom edge, so x is a signed distance from the
    // centre line: -390 and 390 give mirrored buttons. The caller connects the click itself and
    // reaches the node through the returned button.
    Node& n = placeAt(parent, name, {0.5f, 0}, position, {150, 150});
    picture(n, sprite, true);
    auto& button = n.addComponent<engine::Button>();
    button.pressedScale = 0.92f;
    Node& iconNode = placeAt(n, "Icon", {0.5f, 0.5f}, {0, 6}, {iconSize, iconSize});
    picture(iconNode, icon);
    return button;
}

Node& buildTopBar(Node& safe, GameSC& sc, StarsController& stars) {
    Node& bar = safe.addChild("TopBar");
    auto& r = bar.rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 230};
    r.anchoredPosition = {0, 0};

    Node& pause = placeAt(bar, "PauseButton", {0, 1}, {100, -92}, {124, 124});
    picture(pause, "ui/pause", true);
    auto& pauseButton = pause.addComponent<engine::Button>();
    pauseButton.pressedScale = 0.9f;
    sc.builderTaps += pauseButton.onClick.connect(engine::bindWeak(&sc, &GameSC::PauseBtnTapped));
    ScreenReader::SpeakAs(pause, "kSpeechPauseButton");

    // Between the pause button and the score: a longer title (the daily puzzle's) shrinks to fit.
    Node& title = placeAt(bar, "Level", {0.5f, 1}, {0, -78}, {500, 100});
    auto& level = text(title, LocalizedText::T("kLevel"), 76, kAccent);
    level.autoSize = true;
    level.minSize = 40;
    level.shadowOffset = {0, -4};
    level.shadowColor = Color(1, 1, 1, 0.85f);
    level.outlineWidth = 2;
    level.outlineColor = Color(1, 1, 1, 0.9f);
    sc.levelNumberLabel = &level;

    Node& starsRow = placeAt(bar, "Stars", {0.5f, 1}, {0, -168}, {300, 80});
    auto& row = starsRow.addComponent<engine::HorizontalLayoutGroup>();
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.childAlignment = engine::Alignment::MiddleCenter;
    row.spacing = 14;
    for (int i = 0; i < 3; ++i) {
        Node& star = starsRow.addChild("Star" + std::to_string(i + 1));
        star.rect().sizeDelta = {i == 1 ? 82.0f : 70.0f, i == 1 ? 82.0f : 70.0f};
        auto& img = picture(star, "ui/star_empty");
        stars.starsImages.emplace_back(&img);
    }
    stars.openedStarSprite = "ui/star_filled";
    stars.openedStarColor = Color(1, 1, 1, 1);

    Node& score = placeAt(bar, "Score", {1, 1}, {-150, -92}, {250, 96});
    auto& pill = score.addComponent<engine::Image>();
    pill.sprite = "game/score_pill";
    pill.type = engine::Image::Type::Sliced;
    pill.raycastTarget = false;
    Node& icon = placeAt(score, "Icon", {0, 0.5f}, {46, 4}, {74, 74});
    picture(icon, "ui/star_filled");
    Node& value = placeAt(score, "Value", {0.5f, 0.5f}, {30, 2}, {160, 70});
    auto& scoreLabel = text(value, "0", 46, kInk);
    sc.scoresLabel = &scoreLabel;

    // Under the pause button, clear of the stars: how many extra words this level has given.
    Node& bonus = placeAt(bar, "BonusWords", {0, 1}, {200, -196}, {320, 56});
    auto& bonusLabel = text(bonus, "", 34, kInk);
    bonusLabel.align = engine::TextAlign::Left;
    bonusLabel.autoSize = true;
    bonusLabel.minSize = 22;
    sc.bonusWordsLabel = &bonusLabel;
    return bar;
}

void buildButtons(Node& safe, GameSC& sc) {
    Node& band = safe.addChild("Buttons");
    auto& r = band.rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {0, BoardPrefabs::kButtonsBandHeight + 20};
    r.anchoredPosition = {0, BoardPrefabs::kButtonsBandBottom - 10};
    const float y = (BoardPrefabs::kButtonsBandHeight + 20) * 0.5f;

    engine::Button& shuffle = roundButton(band, "ShuffleButton", {-390, y}, "game/round_teal", "game/icon_shuffle", 88);
    sc.builderTaps += shuffle.onClick.connect(engine::bindWeak(&sc, &GameSC::ShuffleBtnTapped));
    ScreenReader::SpeakAs(shuffle.node(), "kSpeechShuffleButton");

    engine::Button& hint = roundButton(band, "HintButton", {390, y}, "game/round_orange", "ui/bulb", 104);
    sc.builderTaps += hint.onClick.connect(engine::bindWeak(&sc, &GameSC::HintBtnTapped));
    Node& badge = placeAt(hint.node(), "Badge", {1, 1}, {-18, -20}, {72, 72});
    picture(badge, "ui/badge").preserveAspect = false;
    Node& count = stretched(badge, "Count");
    count.rect().anchoredPosition = {0, 2};
    auto& countLabel = text(count, "0", 40, Color(1, 1, 1));
    countLabel.outlineWidth = 2;
    countLabel.outlineColor = Color::rgba8(160, 30, 40, 200);
    auto& hintVC = hint.node().addComponent<HintBtnVC>();
    hintVC.hintCountLabel = &countLabel;
    hintVC.hintCountLabelRT = &badge;
    hintVC.widthForOneSymbol = 36;
    hintVC.autoChangeSizeIfStringLengthMoreThanNumber = 2;
    hintVC.defaultFontSize = 40;
    hintVC.countIsZeroSymbol = std::string(1, '+');  // not = "+": a false -Wrestrict alarm of GCC 12
    hintVC.countIsZeroFontSize = 54;
    sc.hintBtnVC = &hintVC;
    ScreenReader::SpeakAs(hint.node(), [] {
        GameDataManager* data = GameDataManager::Instance();
        return ScreenReader::Phrase("kSpeechHintButton", {std::to_string(data ? data->PlayerData().Hints() : 0)});
    });

    Node& next = placeAt(band, "NextLevelButton", {0.5f, 0}, {0, y}, {400, 132});
    auto& nextImage = next.addComponent<engine::Image>();
    nextImage.sprite = "ui/button_primary";
    nextImage.type = engine::Image::Type::Sliced;
    auto& nextButton = next.addComponent<engine::Button>();
    Node& caption = placeAt(next, "Text", {0.5f, 0.5f}, {-26, 8}, {300, 90});
    auto& captionLabel = text(caption, LocalizedText::T("kNextLevel"), 44, Color(1, 1, 1));
    captionLabel.outlineWidth = 3;
    captionLabel.outlineColor = Color::rgba8(190, 70, 30);
    Node& arrow = placeAt(next, "Arrow", {1, 0.5f}, {-52, 8}, {56, 56});
    picture(arrow, "game/icon_next");
    sc.builderTaps += nextButton.onClick.connect(engine::bindWeak(&sc, &GameSC::NextLevelBtnTapped));
    // Shown only while on; white keeps the button's own colours when on.
    auto& state = next.addComponent<StateButton>();
    state.image = &nextImage;
    state.Setup(false);
    sc.nextLevelBtn = &state;
}

} // namespace

// How far the mascot's bubble reaches up into the word list (a three-line clue).
constexpr int kBubbleZone = 250;

void BuildGameScene(Node& root) {
    BuildDirectStart(root);
    // The scene's camera: the world units the letter set's swipes are measured in, sized to the
    // screen again after every resize.
    root.addChild("MainCamera").addComponent<ResolutionMonitor>();
    Node& canvas = SceneFrame::Canvas(root);
    engine::Image& bgImage = SceneFrame::Background(canvas, SceneFrame::kCream);

    Node& scene = root.addChild("GameScene");
    auto& sc = scene.addComponent<GameSC>();
    auto& stars = scene.addComponent<StarsController>();
    auto& achievements = scene.addComponent<AchievementsChecker>();
    for (const GameServiceIds::Achievement& a : GameServiceIds::kAchievements)
        achievements.achievements[a.name] = {a.id, a.id};
    achievements.leaderboards[AchievementsChecker::MainLeaderboardName] = {GameServiceIds::kMainLeaderboard,
                                                                          GameServiceIds::kMainLeaderboard};
    auto& review = scene.addComponent<ReviewController>();
    auto& keyboard = scene.addComponent<GameKeyboardInput>();
    // Finds the board, the popups and the buttons through GameSC when the level starts.
    scene.addComponent<TutorialController>();
    keyboard.gameSC = &sc;
    sc.starsController = &stars;
    sc.achievementChecker = &achievements;
    sc.reviewController = &review;

    Node& safeArea = stretched(canvas, "Safe");
    safeArea.addComponent<SafeAreaHelper>();
    Node& safe = stretched(safeArea, "Game");
    auto& bannerSpace = safe.addComponent<BannerSpaceVC>();

    buildTopBar(safe, sc, stars);

    Node& board = BoardPrefabs::Board(safe);
    // The word list leaves room for the top bar and the stars; the input row leaves room on
    // its right for the mascot, who checks the word built there.
    if (Node* panel = board.find("WordsPanel")) {
        auto& pr = panel->rect();
        pr.sizeDelta = {-40, -(600.0f + 236.0f)};
        pr.anchoredPosition = {0, 600};
    }
    if (Node* input = board.find("InputRow")) {
        auto& ir = input->rect();
        // The well is as tall as its tiles, which this narrower row makes smaller.
        ir.sizeDelta = {-(40.0f + 300.0f), 112};
        ir.anchoredPosition = {-130, 440};
    }
    auto* controller = board.getComponent<GameController>();
    sc.gameController = controller;
    // The mascot's bubble opens over the bottom of the word list: the rows stop above it, so a
    // clue never hides a word or takes the taps meant for it.
    if (WordsListViewVC* list = controller ? controller->wordsListVC.get() : nullptr)
        if (engine::VerticalLayoutGroup* column = list->verticalLayoutGroup.get()) column->padding.bottom += kBubbleZone;
    stars.gameController = controller;

    Node& monster = MascotPrefabs::MonsterButton(safe, 250);
    {
        auto& mr = monster.rect();
        mr.anchorMin = mr.anchorMax = {1, 0};
        mr.pivot = {0.5f, 0};
        mr.anchoredPosition = {-150, 384};
    }
    sc.monsterBtnVC = monster.getComponent<MonsterBtnVC>();
    if (auto* button = monster.getComponent<engine::Button>()) {
        sc.builderTaps += button->onClick.connect(engine::bindWeak(&sc, &GameSC::MonsterBtnTapped));
        ScreenReader::SpeakAs(button->node(), "kSpeechCheckWordButton");
    }

    buildButtons(safe, sc);

    // Hint flights and the found-word celebration fly above the board.
    Node& animations = stretched(canvas, "Animations");
    auto& animationsManager = animations.addComponent<AnimationsManager>();
    animationsManager.animationsParent = &animations;
    animationsManager.animationTemplates = MascotPrefabs::EffectTemplates();
    animationsManager.animationTemplates.push_back(HintAC::Template());
    animationsManager.animationTemplates.push_back(WordGuessedAC::Template());
    sc.animationsManager = &animationsManager;

    // The bubble speaks from the mascot's head, above the input row, so the word being built
    // stays in sight beside it.
    Node& bubbleAnchor = monster.addChild("BubbleAnchor");
    {
        auto& ar = bubbleAnchor.rect();
        ar.anchorMin = {0, 0};
        ar.anchorMax = {1, 1};
        ar.sizeDelta = {0, 0};
        ar.anchoredPosition = {0, 90};
    }
    PopupsController& monsterPopups = SceneFrame::PopupLayer(canvas, "MonsterPopups");
    monsterPopups.commonPopups.push_back(MascotPrefabs::InfoMonsterPopupTemplate(&bubbleAnchor));
    sc.monsterPopupsController = &monsterPopups;

    PopupsController& popups = SceneFrame::PopupLayer(canvas, "Popups");
    // Popups stand above the banner too: in a short (landscape) window a tall one would
    // otherwise reach under it and hide its last button there.
    popups.node().addComponent<BannerSpaceVC>();
    GamePopupTemplates::AddTo(popups);
    popups.commonPopups.push_back(StorePopupVC::Template());
    popups.commonPopups.push_back(NoInternetPopupVC::Template());
    popups.commonPopups.push_back(ReviewPopupVC::Template());
    sc.popupsController = &popups;
    review.popupsController = &popups;

    Node& block = SceneFrame::BlockTouches(canvas, "BlockTouches");
    block.setActive(false);
    sc.blockTouches = &block;

    // The scene opens covered and fades in once its background has arrived.
    sc.sceneFader = &SceneFrame::CoveringFader(canvas);

    sc.bgImage = &bgImage;
    sc.bannerSpace = &bannerSpace;
    sc.openLetter = SoundNames::kStar;
    sc.wordGuessed = SoundNames::kWordFound;
    sc.wordFail = SoundNames::kWordWrong;
    sc.levelCompleted = SoundNames::kLevelComplete;
    sc.openLevel = SoundNames::kPopupOpen;
    sc.purchase = SoundNames::kExtraWord;
}

// Only the function is handed over; no node is created until the registry calls it.
void RegisterGameScene(engine::SceneRegistry& registry) { registry.add(kGameSceneName, BuildGameScene); }

} // namespace game
