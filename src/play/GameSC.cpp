/*
 * Runs one level from loading to leaving. A start coroutine loads the level's records, fills the
 * board and unblocks touches; after that, taps and hints drive the scene. A submitted word gets
 * one verdict, which decides score, sound, bubble and what happens to the input, and a row
 * finished by a hint goes through the same star and completion steps. The records object is the
 * shared state behind labels, scoring and saving, while the completion and daily objects decide
 * how a finished level ends. Callbacks handed to ads, popups, tweens and animations hold the scene
 * weakly, since they can outlive it.
 */
#include "play/GameSC.h"

#include "app/DeviceEventsManager.h"
#include "app/GameScenesManager.h"
#include "app/SceneFader.h"
#include "app/StartupManager.h"
#include "assets/ResourseQualityPicker.h"
#include "assets/SpritesManager.h"
#include "board/GameController.h"
#include "board/HintAC.h"
#include "board/LetterCellVC.h"
#include "board/LetterRowVC.h"
#include "board/TutorialController.h"
#include "board/WordCellVC.h"
#include "board/WordGuessedAC.h"
#include "content/ButtonConfig.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/WordData.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/UiRenderer.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/World.h"
#include "map/MapSC.h"
#include "mascot/AnimationsManager.h"
#include "mascot/InfoMonsterPopup.h"
#include "mascot/MonsterAC.h"
#include "mascot/MonsterBtnVC.h"
#include "mascot/RateVC.h"
#include "monetization/AdsManager.h"
#include "services/AnalyticsHelper.h"
#include "monetization/StorePopupVC.h"
#include "play/AchievementsChecker.h"
#include "play/BannerSpaceVC.h"
#include "play/HintBtnVC.h"
#include "play/HintsAndScores.h"
#include "play/StarsController.h"
#include "play/WordJudge.h"
#include "progress/DailyPuzzleData.h"
#include "progress/PlayerData.h"
#include "progress/ProgressRecords.h"
#include "services/AppConfigHelper.h"
#include "services/GameServicesManagerWrapper.h"
#include "services/ReviewController.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedText.h"
#include "settings/MusicDirector.h"
#include "settings/SettingsManager.h"
#include "settings/SoundConfig.h"
#include "settings/SoundsManager.h"
#include "ui/MessagePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/SignInController.h"
#include "ui/StateButton.h"
#include "ui/WordReviewPopupVC.h"
#include "worddb/WordsDatabaseManager.h"

#include <algorithm>

namespace game {
namespace {

using engine::Log;

// False both without a manager and while it is still initialising. The level-progress saves on
// exit and pause ask this first, so they write nothing before startup has finished.
bool startupInitialized() {
    StartupManager* s = StartupManager::Instance();
    return s && s->IsInitialized();
}

// The cream fill only stands in until the picture comes; the picture shows untinted (cream
// greys the cool themes' colours).
void showBackground(engine::Image& image, const std::string& sprite) {
    image.sprite = sprite;
    image.color = engine::Color();
}

std::string placement(PlacementType type) { return AppConfigHelper::GetAdPlacement(type); }

// Lets callers fall back instead of loading a scene that is not there: the pause popup stays in
// the level, and PassToNextLevel skips the map. The lookup uses the enum's own name, so the scene
// must be registered under that spelling.
bool sceneRegistered(SceneType type) {
    return engine::World::exists() && engine::World::current().scenes().has(std::string(enumName(type)));
}

} // namespace

GameSC::GameSC() = default;
GameSC::~GameSC() = default;

// The game:: prefix is needed: without it the name would resolve to this member, which would call
// itself without end.
void GameSC::LoadStandartLevel(const SceneParameters& parameters) { game::LoadStandartLevel(parameters); }

// Finds the tutorial component on this node and fills in only the references still unset, so links
// made beforehand win. Returns null when the node has no tutorial, which both callers test for.
TutorialController* GameSC::Tutorial() {
    auto* t = node().getComponent<TutorialController>();
    if (!t) return nullptr;
    if (!t->gameController) t->gameController = gameController;
    if (!t->popupsController) t->popupsController = popupsController;
    if (!t->monsterPopupsController) t->monsterPopupsController = monsterPopupsController;
    if (!t->monsterBtn)
        if (MonsterBtnVC* m = monsterBtnVC.get()) t->monsterBtn = &m->node();
    if (!t->hintBtn)
        if (HintBtnVC* h = hintBtnVC.get()) t->hintBtn = &h->node();
    if (!t->lettersRow)
        if (GameController* g = gameController.get())
            if (LetterRowVC* row = g->bottomLetterRowVC.get()) t->lettersRow = &row->node();
    // The scene keeps the shuffle button beside the hint button.
    if (!t->shuffleBtn)
        if (engine::Node* h = t->hintBtn.get(); h && h->parent()) t->shuffleBtn = h->parent()->find("ShuffleButton");
    return t;
}

// --- life cycle ------------------------------------------------------------------------------

void GameSC::awake() {
    engine::WeakRef<GameSC> self(this);
    // The connections are kept in members, and the handlers reach the scene through weak
    // references, because these events are static and do not belong to this scene.
    appPause_ = engine::AppLifecycle::ApplicationPause().connect(engine::bindWeak(this, &GameSC::OnApplicationPause));
    // A banner that finishes loading after it was asked for is shown now. bannerWanted_ keeps a
    // late load from showing one the scene has since hidden, and bannerOnScreen_ keeps a reload
    // from asking for a banner that is already up.
    adConnections_ += AdsManager::AdDidLoad().connect([self](AdType type, const std::string&) {
        GameSC* s = self.get();
        if (s && type == AdType::BannerBottom && s->bannerWanted_ && !s->bannerOnScreen_) s->ShowBanner(true);
    });
    // bannerOnScreen_ follows the ads manager's own show and hide events, not the calls to
    // ShowBanner, because a request can be made before any banner has loaded.
    adConnections_ += AdsManager::AdDidShow().connect([self](AdType type, const std::string&) {
        if (GameSC* s = self.get(); s && type == AdType::BannerBottom) s->bannerOnScreen_ = true;
    });
    adConnections_ += AdsManager::AdDidHide().connect([self](AdType type, const std::string&) {
        if (GameSC* s = self.get(); s && type == AdType::BannerBottom) s->bannerOnScreen_ = false;
    });
}

void GameSC::start() {
    // The tutorial's marks, a hint's glow and a found word's burst come from the effects page:
    // decoded while the fader still hides the board, not in the frame a tutorial first opens.
    engine::UiRenderer::wantPicturesSoon({"effects/glow", "effects/ring", "effects/circle", "effects/sparkle"});
    // The rest of the setup is a coroutine because it has to wait, first for the startup manager
    // and later for the end of a frame.
    startRoutine(StartRoutine());
}

void GameSC::onEnable() {
    // The back key is connected while the scene is enabled and dropped in onDisable, so a disabled
    // scene does not open its pause popup.
    backButton_ = DeviceEventsManager::HardwareBackBtnTappedEvent().connect(engine::bindWeak(this, &GameSC::OnHardwareBackBtnTapped));
}

// Disabling counts as leaving: ExitScene saves from here, so code that loads another scene does
// not have to save first.
void GameSC::onDisable() {
    backButton_.disconnect();
    ExitScene();
}


// The order matters: block touches, wait for startup, load the records and the board, let a frame
// end, show the tutorial, then unblock. ready_ is set near the end, and TouchesBlocked reports
// true until then even in a scene without a blocking node.
engine::Routine GameSC::StartRoutine() {
    if (engine::Node* b = blockTouches.get()) b->setActive(true);
    auto created = StartupManager::WaitForInstanceCreatedAndInitialized();
    co_await std::move(created);
    MusicDirector::Request(MusicMood::Play);
    {
        // Created in code on this node; LeaderboardBtnTouched later asks it for the sign-in popup
        // when the player is not logged in.
        auto& signIn = node().addComponent<SignInController>();
        signIn.Setup(popupsController.get());
        signInController.reset(&signIn);
    }

    // On this path ready_ stays false, so the back key is ignored as well as touches. FadeIn has
    // to be called here because the failure returns before LoadBackground, which otherwise opens
    // the fader.
    if (!InitializeSceneWithParameters()) {
        // Nothing to play: the scene shows its empty board and stays blocked.
        FadeIn();
        co_return;
    }
    // Checked once at the start as well as after words, so a board that already meets the
    // condition has its next button on before anything is submitted.
    ChangeProgressDatasAndTryActivatePassToNextLevelBtn();
    ShowBanner(true);
    PreloadAds();
    if (engine::Label* l = levelNumberLabel.get())
        l->setText(IsDailyPuzzle() ? LocalizedText::T("kDailyPuzzle")
                                   : LocalizedText::T("kLevel") + " " + std::to_string(sceneParameters.levelNumber));
    // Only marks the opening saves as due. SaveStartRecords writes them at the first chance: the
    // end of the fade, the end of this routine, a pause or the exit.
    startRecordsPending_ = true;
    if (engine::Button* b = leaderBtn.get()) b->interactable = false;

    auto frameEnd = engine::endOfFrame();
    co_await frameEnd;

    // The daily puzzle is no pack level: it is not the last played one, and teaches nothing.
    if (!IsDailyPuzzle()) {
        if (auto* tutorial = Tutorial()) tutorial->TryShowLevelTutorial();
        records_.gameProgressData->SetLastPlayedLevelAndPack(sceneParameters.packNumber, sceneParameters.levelNumber);
    }
    UpdateView();
    if (engine::Node* b = blockTouches.get()) b->setActive(false);
    ready_ = true;
    // Else the fader writes them when it opens.
    SceneFader* fader = sceneFader.get();
    // If the fade is already over, its callback has been used up, and without a fader there is
    // none, so the records are saved here. While the fader is still closed or moving, the callback
    // does it.
    if (!fader || (fadedIn_ && !fader->fading())) SaveStartRecords();
}

// The flag is cleared before anything is written, so the work is done once although the fader, the
// start routine, the pause and the exit all call this.
void GameSC::SaveStartRecords() {
    if (!startRecordsPending_) return;
    startRecordsPending_ = false;
    if (AchievementsChecker* a = achievementChecker.get()) {
        a->SetWordCollectedTime();
        a->CheckForPlayedStraight();
    }
    if (!IsDailyPuzzle()) SaveGameProgress();
}

// Takes the level from the slot if it is filled, else from the debug parameters, else keeps what
// sceneParameters already holds; Load's last argument is true only in that third case. Returns
// false when the records cannot be loaded, before the board or the background is touched.
bool GameSC::InitializeSceneWithParameters() {
    const bool fromSlot = SceneParameterSlots::game.has_value();
    if (fromSlot) sceneParameters = *SceneParameterSlots::game;
    else if (debugSceneParameters) sceneParameters = *debugSceneParameters;
    if (!records_.Load(sceneParameters, !fromSlot && !debugSceneParameters)) {
        SceneParameterSlots::game.reset();
        return false;
    }

    // Descriptions for the whole level are fetched in one call, so selecting a word later is only
    // a map lookup. Without a database the dictionary stays as it was, and a word not found in it
    // gets an empty description.
    if (WordsDatabaseManager* db = WordsDatabaseManager::Instance()) {
        std::vector<std::string> words;
        for (auto& w : records_.wordDataList) words.push_back(w->Word());
        wordDescriptionsDictionary = db->GetWordDescriptionsDictionary(records_.levelData->Id(), words);
    }
    LoadBackground();

    GameController* board = gameController.get();
    if (board) {
        // Connected before Setup, so a signal raised while the board is being filled would reach
        // the scene too.
        boardConnections_ += board->InputWordDidChange.connect(engine::bindWeak(this, &GameSC::InputWordChanged));
        boardConnections_ += board->WordDidSelected.connect(engine::bindWeak(this, &GameSC::ShowWordDescription));
        // The board sizes its cells from the laid-out rectangles, above the banner's band.
        if (BannerSpaceVC* band = bannerSpace.get()) band->Refresh();
        // The band is refreshed first because it takes room from the board, and the layout is then
        // forced at once; otherwise Setup could measure rectangles from before the change.
        engine::forceLayout(node().root());
        board->Setup(records_.wordDataList, records_.levelData->Letters());
    } else {
        Log::error("GameSC: the scene has no word board");
    }
    if (StarsController* stars = starsController.get()) {
        // A config carried by the parameters wins. Otherwise the pack's config is copied into a
        // shared pointer, so the code below handles both cases alike.
        std::shared_ptr<const LevelConfigData> config = sceneParameters.levelConfigData;
        if (!config)
            config = std::make_shared<const LevelConfigData>(
                GameDataManager::Instance()->GetPackConfigData(sceneParameters.packNumber).LevelConfig());
        stars->Init(config->PercentageOfWordsInTaskForStarReceived());
    }
    SetupNextBtn();
    if (MonsterBtnVC* monster = monsterBtnVC.get()) monster->Setup(animationsManager.get());
    UpdateView();
    // The slot is emptied after use, and on the failure path above as well, so a later start
    // without parameters of its own does not pick up this level again.
    SceneParameterSlots::game.reset();
    return true;
}

// Every path ends in FadeIn: at once when there is no image node or no picture name, otherwise
// from the loader's callback or the 1.5 second timer, whichever comes first.
void GameSC::LoadBackground() {
    engine::Image* bg = bgImage.get();
    GameDataManager* manager = GameDataManager::Instance();
    const std::string address =
        manager ? manager->GetPackConfigData(sceneParameters.packNumber).GameSceneBackgroundImgAddress() : std::string();
    if (!bg) {
        FadeIn();
        return;
    }
    // The pack's background is a single picture of the built-in resources, one copy per
    // resolution class ("backgrounds/game_theme_4" is "Res/<class>/game_theme_4.png"): decoded
    // off the main thread under the closed fader, then kept in the screen's class through live
    // resizes by a ResourseQualityPicker.
    const std::string name = address.substr(address.find_last_of('/') + 1);
    // Only the text after the last slash is kept, so "backgrounds/game_theme_4" becomes
    // "game_theme_4". An address without a slash is kept whole, because npos + 1 wraps to 0. An
    // empty address, or one that ends in a slash, gives the empty name handled here.
    if (name.empty()) {
        Log::error("GameSC: no background picture for pack " + std::to_string(sceneParameters.packNumber) +
                   "; showing the default one");
        showBackground(*bg, fallbackBackground);
        FadeIn();
        return;
    }
    engine::WeakRef<GameSC> self(this);
    SpritesManager& sprites = SpritesManager::Ensure(engine::World::current().persistentRoot());
    // The load below is given a bare name with no resolution class, so the folder has to be chosen
    // before it.
    sprites.ChooseResourcesFolder();
    sprites.LoadSpriteFromResourcesAsync(name, [self, name](std::shared_ptr<const engine::Sprite> sprite) {
        GameSC* s = self.get();
        if (!s) return;
        if (engine::Image* img = s->bgImage.get()) {
            if (sprite) {
                showBackground(*img, sprite->address);
                // Tested first so that a node already carrying the picker does not get a second
                // one. The default picture below is shown without adding one.
                if (!img->node().getComponent<ResourseQualityPicker>()) img->node().addComponent<ResourseQualityPicker>();
            } else {
                Log::error("GameSC: no background picture '" + name + "'; showing the default one");
                showBackground(*img, s->fallbackBackground);
            }
        }
        s->FadeIn();
    });
    // A picture that never arrives must not leave the scene covered.
    engine::tweens().delayedCall(node(), 1.5f, [self] {
        if (GameSC* s = self.get(); s && !s->fadedIn_) {
            Log::error("GameSC: the background picture did not arrive; showing the scene without it");
            // The default goes in only when the image has no sprite, so a picture already set on
            // the node is kept.
            if (engine::Image* img = s->bgImage.get(); img && img->sprite.empty()) showBackground(*img, s->fallbackBackground);
            s->FadeIn();
        }
    });
}

// The flag is set before the fader starts, so a late picture and the timer cannot start a second
// fade. Without a fader no callback comes, and StartRoutine saves the opening records itself.
void GameSC::FadeIn() {
    if (fadedIn_) return;
    fadedIn_ = true;
    engine::WeakRef<GameSC> self(this);
    if (SceneFader* fader = sceneFader.get()) fader->FadeIn([self] {
            if (GameSC* s = self.get()) s->SaveStartRecords();
        });
}

// The opening records go first, in case the player leaves before the fade has ended. Without level
// progress in the records there is nothing more to write, and the function stops before the saves
// and the banner.
void GameSC::ExitScene() {
    Log::message("ExitScene");
    SaveStartRecords();
    if (!startupInitialized() || !records_.levelProgressData) return;
    SaveLevelProgress();
    records_.SavePlayerData();
    ShowBanner(false);
}

// Saves only on the way into the background; coming back does nothing. A pause can arrive before
// the fade has ended, so the opening records are flushed here too.
void GameSC::OnApplicationPause(bool paused) {
    if (!paused) return;
    SaveStartRecords();
    if (!startupInitialized() || !records_.levelProgressData) return;
    SaveLevelProgress();
    // The score and extra words of this level so far live only in memory until the player
    // record is saved; a paused application may be ended without another call.
    records_.SavePlayerData();
}

// --- saving ------------------------------------------------------------------------------------

void GameSC::SaveLevelProgress() { records_.SaveLevelProgress(); }
void GameSC::SavePackProgress() { records_.SavePackProgress(); }
void GameSC::SaveGameProgress() { records_.SaveGameProgress(); }

// --- view ----------------------------------------------------------------------------------------

void GameSC::UpdateView() {
    // The labels have no link to the records, so they show old numbers until this runs. Code that
    // changes hints, score or extra words has to call it afterwards.
    const PlayerData* player = records_.playerData.get();
    if (!player) return;
    if (HintBtnVC* h = hintBtnVC.get()) h->SetHintCountLabel(player->Hints());
    if (engine::Label* l = scoresLabel.get()) l->setText(std::to_string(player->Scores()));
    if (engine::Label* l = bonusWordsLabel.get()) {
        const std::size_t found = records_.levelProgressData ? records_.levelProgressData->FoundedAdditionalWords().size() : 0;
        l->setText(LocalizedText::T("kBonusWordsCount", std::to_string(found)));
    }
}

// ready_ is tested apart from the node because the two can disagree: a scene without a blocking
// node must still refuse input until its start is done.
bool GameSC::TouchesBlocked() const {
    engine::Node* b = blockTouches.get();
    return !ready_ || (b && b->activeSelf());
}

// The button's state doubles as the sign that the next-level condition has been met:
// ActionsAfterGoodMonsterAnimationEnded reads it before it thinks of any completion popup. A
// missing button counts as off.
bool GameSC::NextLevelBtnIsOn() const {
    StateButton* b = nextLevelBtn.get();
    return b && b->IsOn();
}

// An empty name, a missing manager, an unknown config or a config without clips all mean silence,
// so a sound may be left unset. Only the first clip of a config is played.
void GameSC::PlaySound(const std::string& soundName) {
    if (soundName.empty()) return;
    SoundsManager* sounds = SoundsManager::Instance();
    if (!sounds) return;
    auto config = SoundConfig::Load(soundName);
    if (config && !config->audioClips.empty()) sounds->PlaySoundEffect(config->audioClips.front(), false, true, false, std::nullopt);
}

void GameSC::ShowBanner(bool show) {
    // The wish is stored before the request, because there may be no banner loaded yet; the
    // AdDidLoad handler reads it and asks again when one arrives.
    bannerWanted_ = show;
    if (show) AdsManager::Instance().ShowAd(AdType::BannerBottom, placement(PlacementType::MainGameBanner));
    else AdsManager::Instance().HideBanner();
}

// The next-level and double-reward popups only ask whether an ad is ready and do not wait for one,
// so loading starts with the level.
void GameSC::PreloadAds() {
    auto& ads = AdsManager::Instance();
    ads.PreloadAd(AdType::Rewarded, placement(PlacementType::HintsRewarded));
    ads.PreloadAd(AdType::Rewarded, placement(PlacementType::NextLevelRewarded));
    ads.PreloadAd(AdType::Rewarded, placement(PlacementType::DoubleCoinsRewarded));
}

// --- the mascot ----------------------------------------------------------------------------------

void GameSC::SetMonsterActive(bool active) {
    // Callbacks waiting for the end of the good animation run before the mascot goes away, so they
    // are not lost if a hidden mascot never reports that end.
    if (!active) RunPendingGoodCallbacks();
    if (MonsterBtnVC* m = monsterBtnVC.get()) m->SetActive(active);
}

void GameSC::SetMonsterInteractable(bool interactable) {
    if (MonsterBtnVC* m = monsterBtnVC.get()) m->SetInteractable(interactable);
}

// A scene without a mascot, or a mascot without a button, can still submit. TryUseHint turns the
// mascot off while a hint is in flight, and UseHint turns it on again.
bool GameSC::MonsterCanSubmit() const {
    MonsterBtnVC* m = monsterBtnVC.get();
    if (!m) return true;
    engine::Button* b = m->MonsterButton();
    return !b || b->interactable;
}

// Queues the callback, then plays the jump that runs the queue when it ends. With no visible
// mascot there is nothing to wait for, so the queue runs at once, before this function returns;
// callers must not count on a delay.
void GameSC::PlayMonsterGood(std::function<void()> finishCallback) {
    PlaySound(wordGuessed);
    if (finishCallback) pendingGoodCallbacks_.push_back(std::move(finishCallback));
    MonsterBtnVC* m = monsterBtnVC.get();
    MonsterAC* ac = m ? m->GetMonsterAC() : nullptr;
    engine::Node* img = m ? m->MonsterImg() : nullptr;
    if (!m || !ac || !img || !img->activeSelf()) {
        RunPendingGoodCallbacks();
        return;
    }
    // A jump already running ends with every pending callback, this one included.
    if (ac->CurrentAnimationType() == MonsterAC::AnimationType::Good) return;
    engine::WeakRef<GameSC> self(this);
    m->PlayAnimation(MonsterAC::AnimationType::Good, [self](MonsterAC::AnimationType) {
        if (GameSC* s = self.get()) s->RunPendingGoodCallbacks();
    });
}

void GameSC::RunPendingGoodCallbacks() {
    // The list is emptied before the first call because a callback can come back here: the
    // completion popup calls SetMonsterActive(false), which runs the pending callbacks again. That
    // inner call finds nothing and returns, so no callback runs twice.
    auto callbacks = std::move(pendingGoodCallbacks_);
    pendingGoodCallbacks_.clear();
    engine::WeakRef<GameSC> self(this);
    for (auto& cb : callbacks) {
        // A callback may bring about the end of this scene, so the weak reference is tested before
        // the next one is called.
        if (!self) return;
        cb();
    }
}

void GameSC::PlayMonsterFail() {
    PlaySound(wordFail);
    if (MonsterBtnVC* m = monsterBtnVC.get()) m->PlayAnimation(MonsterAC::AnimationType::Fail, {});
}

// The emotion arrives as a plain int and is cast without a range check, so callers must pass a
// value of InfoMonsterPopup::Emotion. Options such as spokenOnShow have to be set before Show.
void GameSC::ShowMonsterPopup(const std::string& messageKey, int emotion, bool withCircles) {
    PopupsController* popups = monsterPopupsController.get();
    if (!popups) return;
    auto setActive = engine::bindWeak(this, &GameSC::SetMonsterActive);
    InfoMonsterPopup* popup = InfoMonsterPopup::CreateInfoMonsterPopup(
        *popups, messageKey, static_cast<InfoMonsterPopup::Emotion>(emotion), setActive, autoHidePopupsTime);
    if (!popup) return;
    popup->spokenOnShow = false;  // the verdict is spoken with the word
    if (withCircles) popup->Show(InfoMonsterPopup::Animation::Circles, {});
    else popup->Show();
}

void GameSC::HideMonsterPopups() {
    if (PopupsController* popups = monsterPopupsController.get()) popups->HideAllPopups();
}

// Only decoration, so a null cell or a missing animations manager just skips the burst, and
// callers can pass the result of a lookup without testing it.
void GameSC::PlayWordGuessedAnimation(WordCellVC* wordCellVC) {
    AnimationsManager* animations = animationsManager.get();
    if (!wordCellVC || !animations) return;
    WordGuessedAC* ac = animations->Create<WordGuessedAC>();
    if (!ac) return;
    std::vector<engine::Node*> letters;
    for (LetterCellVC* box : wordCellVC->LettersCells()) letters.push_back(&box->node());
    ac->Setup(letters, {});
    ac->Play();
}

// --- judging a submitted word ------------------------------------------------------------------

void GameSC::MonsterBtnTapped() {
    Log::message("MonsterBtnTapped");
    GameController* board = gameController.get();
    LevelProgressData* level = records_.levelProgressData.get();
    // A finished board takes no more words, so a further tap can neither score nor run the
    // completion steps again.
    if (!board || !level || board->GetGuessedWordsPercent() >= 100) return;
    // Copied before judging, because the board's input is reset while the verdict is handled and
    // the score, the announcer and the bubble still need the word.
    const std::string input = board->CurrentInputLetters();

    const WordVerdict verdict = WordJudge::Judge(*board, *level, WordsDatabaseManager::Instance());
    switch (verdict) {
    case WordVerdict::LevelWord:
        announcer_.WordJudged(verdict, input);
        PlayMonsterGood(engine::bindWeak(this, &GameSC::ActionsAfterGoodMonsterAnimationEnded));
        PlayWordGuessedAnimation(board->GetWordCellVC(input));
        board->ShowFeedbackMark(FeedbackMark::Right);
        // Scored before TryOpenNextLevel, as in UseHint, so that the daily puzzle's result
        // includes this word.
        ModifyScores(HintsAndScores::ScoresForLevelWord(input));
        // The word is put on the board before the star and completion steps, because
        // TryOpenNextLevel reads the guessed percentage from the board.
        board->ShowInputWord();
        TryOpenStar();
        UpdateView();
        ChangeProgressDatasAndTryActivatePassToNextLevelBtn();
        TryOpenNextLevel();
        return;
    case WordVerdict::AlreadyGuessed:
        Log::message("InputWordAlreadyShowed " + input);
        PlaySound(wordFail);
        ShowMonsterPopup("kWordAlreadyGuessed", static_cast<int>(InfoMonsterPopup::Emotion::Wonder), false);
        announcer_.WordJudged(verdict, input);
        // Points the player to the row that already holds the word. Nothing is scored, and the
        // input is then cleared for the next try.
        board->FlashWordCells(input);
        board->ShowFeedbackMark(FeedbackMark::Repeated);
        board->ResetInput();
        return;
    case WordVerdict::NotAWord:
        Log::message("This word not exist in game");
        // Called before the empty-input test below, which is harmless because words shorter than
        // two bytes are not kept.
        RememberRefusedWord(input);
        announcer_.WordJudged(verdict, input);
        PlayMonsterFail();
        // A tap on the mascot with nothing built is no wrong word: the wince is answer enough.
        if (input.empty()) return;
        // There is no ResetInput on this path, unlike for repeated and extra words: the refused
        // letters stay so the player can correct them.
        board->ShowInputRefused();
        board->ShowFeedbackMark(FeedbackMark::Wrong);
        return;
    // A word the game accepts but the level does not ask for. It earns score and counts towards
    // the extra-word achievements, but the stars and the next-level checks are not run.
    case WordVerdict::ExtraWord:
        PlaySound(wordGuessed);
        ShowMonsterPopup("kWordNotInTask", static_cast<int>(InfoMonsterPopup::Emotion::Smile), true);
        announcer_.WordJudged(verdict, input);
        // The bubble names the word, so the player knows which one counted.
        if (PopupsController* popups = monsterPopupsController.get())
            if (InfoMonsterPopup* p = popups->GetCurrentPopupVC<InfoMonsterPopup>())
                if (engine::Label* l = p->messageLabel.get())
                    l->setText(LocalizedText::T("kWordNotInTaskNamed", input));
        ModifyScores(HintsAndScores::ScoresForExtraWord(input));
        board->ShowFeedbackMark(FeedbackMark::Bonus);
        // Counted before the achievement check, so the total passed to that check includes this
        // word.
        records_.playerData->ModifyAdditionalWordsFoundedCount(1);
        if (AchievementsChecker* a = achievementChecker.get())
            a->CheckForAdditionalWordsAchievements(records_.playerData->AdditionalWordsFoundedCount());
        board->ResetInput();
        UpdateView();
        return;
    case WordVerdict::ExtraWordAgain:
        PlaySound(wordFail);
        ShowMonsterPopup("kWordAlreadyGuessed", static_cast<int>(InfoMonsterPopup::Emotion::Wonder), false);
        announcer_.WordJudged(verdict, input);
        board->ShowFeedbackMark(FeedbackMark::Repeated);
        board->RemoveWordSelection();
        board->ResetInput();
        return;
    }
}

void GameSC::TryOpenStar() {
    StarsController* stars = starsController.get();
    if (!stars) return;
    stars->TryOpenStar(engine::bindWeak(this, &GameSC::NewStarOpened));
}

// Once the player edits the input, an open bubble speaks of something past, so it is hidden. The
// arguments are not needed for that.
void GameSC::InputWordChanged(const std::shared_ptr<WordData>&, const std::string&) {
    PopupsController* popups = monsterPopupsController.get();
    if (!popups) return;
    if (InfoMonsterPopup* p = popups->GetCurrentPopupVC<InfoMonsterPopup>()) p->Hide();
}

// Shows the selected word's description in a mascot bubble. A solved row also gets the rating
// controls and half-transparent text. An unsolved row gets neither, because the rating setup is
// handed the word itself.
void GameSC::ShowWordDescription(const std::shared_ptr<WordData>& wordData) {
    Log::message("ShowWordDescription");
    PopupsController* popups = monsterPopupsController.get();
    if (!wordData || !popups) return;
    auto it = wordDescriptionsDictionary.find(wordData->Word());
    const std::string description = it != wordDescriptionsDictionary.end() ? it->second : std::string();
    InfoMonsterPopup* popup =
        InfoMonsterPopup::CreateInfoMonsterPopup(*popups, description, InfoMonsterPopup::Emotion::None, engine::bindWeak(this, &GameSC::SetMonsterActive));
    if (!popup) return;
    const bool open = wordData->AllLettersIsOn();
    if (open && IsDailyPuzzle()) {
        if (RateVC* rate = popup->rateVC.get())
            rate->SetupForDailyPuzzle(DailyPuzzleData::DayText(sceneParameters.dailyDayNumber), wordData->Word(), description);
    } else if (open) {
        popup->SetupRateVC(sceneParameters.packNumber, sceneParameters.levelNumber, wordData->Word(), description);
    }
    popup->spokenOnShow = false;  // spoken with the row's length
    announcer_.WordSelected(*wordData, description);
    popup->Show();
    if (open) popup->SetTextAlpha(0.5f);
    UpdateView();
}

// --- hints and score -----------------------------------------------------------------------------

int GameSC::HintFlightsInAir() const { return HintsAndScores::HintFlightsInAir(animationsManager.get()); }

void GameSC::HintBtnTapped() {
    Log::message("HintBtnTapped");
    if (!records_.playerData) return;
    if (records_.playerData->Hints() <= 0) TryShowStorePopup();
    else TryUseHint();
}

void GameSC::TryUseHint() {
    GameController* board = gameController.get();
    if (!board || !records_.playerData) return;
    // A hint is paid for when it lands, not when it is launched, so flights in the air count
    // against the balance. With 2 hints and 2 flights still going, a third tap is refused although
    // the balance still reads 2.
    if (HintFlightsInAir() >= records_.playerData->Hints()) return;
    WordCellVC* word = nullptr;
    LetterCellVC* letter = nullptr;
    if (!HintsAndScores::FindHintLetter(*board, word, letter)) return;

    // The mascot stays off until the letter lands, so a word is not submitted through it while the
    // board is about to change. UseHint turns it on again.
    SetMonsterInteractable(false);
    engine::WeakRef<GameSC> self(this);
    engine::WeakRef<WordCellVC> wordRef(word);
    engine::WeakRef<LetterCellVC> letterRef(letter);
    // The flight takes time, and the scene, the row or the cell may be gone when it ends. If any
    // of them is, nothing happens and no hint is spent.
    auto land = [self, wordRef, letterRef] {
        GameSC* s = self.get();
        WordCellVC* w = wordRef.get();
        LetterCellVC* l = letterRef.get();
        if (s && w && l) s->UseHint(*w, *l);
    };
    AnimationsManager* animations = animationsManager.get();
    HintAC* flight = animations ? animations->Create<HintAC>() : nullptr;
    engine::Node* from = hintBtnVC ? &hintBtnVC->node() : nullptr;
    // Without an animation or a starting point the hint takes effect at once. A flight that was
    // created but cannot start is destroyed first, so it is not left behind unplayed.
    if (!flight || !from) {
        if (flight) flight->node().destroy();
        land();
        return;
    }
    flight->Setup(*from, letter->node(), land);
    flight->Play();
}

// Runs when the letter arrives. It spends the hint first and only then asks whether the row is
// complete, so the new letter counts; a completed row is then treated like a guessed word, with
// score, stars and completion checks.
void GameSC::UseHint(WordCellVC& wordCellVC, LetterCellVC& letterCellVC) {
    if (!records_.playerData || !records_.levelProgressData) return;
    HintsAndScores::SpendHint(records_, wordCellVC, letterCellVC);
    SetMonsterInteractable(true);
    announcer_.HintLanded(wordCellVC, letterCellVC, records_.playerData->Hints());

    if (wordCellVC.AllLettersIsOn()) {
        // Scored first: the daily puzzle's best score counts the last word too.
        ModifyScores(HintsAndScores::ScoresForLevelWord(wordCellVC.Word()));
        TryOpenNextLevel();
        // Bubbles are closed before the jump is requested, because PlayMonsterGood skips the
        // animation while the mascot's image is inactive.
        HideMonsterPopups();
        // The stars follow a word completed by hints too; otherwise a level finished this way
        // would end with its last star unlit.
        TryOpenStar();
        UpdateView();
        ChangeProgressDatasAndTryActivatePassToNextLevelBtn();
        PlayMonsterGood(engine::bindWeak(this, &GameSC::ActionsAfterGoodMonsterAnimationEnded));
        PlayWordGuessedAnimation(&wordCellVC);
    } else {
        UpdateView();
    }
    PlaySound(openLetter);
}

// The amount goes both to the player's lasting total, where achievements are checked, and to the
// daily score. daily_ is told on pack levels too, without a test here.
void GameSC::ModifyScores(std::int32_t amount) {
    if (records_.playerData) HintsAndScores::ModifyScores(*records_.playerData, achievementChecker.get(), amount);
    daily_.AddScore(amount);
}

void GameSC::NewStarOpened(std::int32_t openedStarsCount) {
    Log::message("NewStarOpened. Opened stars count = " + std::to_string(openedStarsCount));
}

void GameSC::ShuffleBtnTapped() {
    if (GameController* board = gameController.get()) board->TryShuffleLetters();
}

// --- pause, back key, store, leaderboard -----------------------------------------------------------

void GameSC::PauseBtnTapped() {
    Log::message("PauseBtnTapped");
    PopupsController* popups = popupsController.get();
    if (!popups) return;
    PausePopupVC* pause = popups->Create<PausePopupVC>();
    if (!pause) return;
    pause->Setup(engine::bindWeak(this, &GameSC::SomeBtnFromPausePopupTouched));
    engine::WeakRef<PausePopupVC> p(pause);
    // Closing by a tap on the background is enabled only when the show animation has finished, so
    // a quick second tap does not dismiss the popup while it is still appearing.
    pause->Show([p] {
        if (PausePopupVC* v = p.get()) v->SetHideOnBgTapEnabled(true);
    });
}

void GameSC::SomeBtnFromPausePopupTouched(PausePopupVC::ButtonType buttonType) {
    PopupsController* popups = popupsController.get();
    switch (buttonType) {
    case PausePopupVC::ButtonType::Game:
        if (popups) popups->HideAllPopups();
        break;
    // If BackToPackList returns false, the daily puzzle goes on to the map branch like a pack
    // level.
    case PausePopupVC::ButtonType::Levels:
        // The daily puzzle is reached from the pack list and has no map of its own.
        if (IsDailyPuzzle() && DailyLevelFlow::BackToPackList()) break;
        if (sceneRegistered(SceneType::MapScene)) {
            MapSC::WantMapPicturesSoon(sceneParameters.packNumber);
            LoadDefaultMap({sceneParameters.packNumber, false, false});
        } else {
            Log::message("GameSC: the level map is not part of this build; staying in the level");
            if (popups) popups->HideAllPopups();
        }
        break;
    case PausePopupVC::ButtonType::Home:
        if (sceneRegistered(SceneType::MainMenuScene)) {
            GameScenesManager::Load(SceneType::MainMenuScene);
        } else {
            Log::message("GameSC: the pack list is not part of this build; staying in the level");
            if (popups) popups->HideAllPopups();
        }
        break;
    case PausePopupVC::ButtonType::Shop:
        TryShowStorePopup();
        break;
    case PausePopupVC::ButtonType::Help:
        // The pause popup is closed first, so the tutorial is not shown underneath it.
        if (popups) popups->HideAllPopups();
        if (auto* tutorial = Tutorial()) tutorial->ShowTutorial();
        break;
    }
}

// Ignored until the start is done and while a main popup is open, so repeated presses do not stack
// pause popups. Mascot bubbles belong to the other controller, which is not asked, so they do not
// hold the key back.
void GameSC::OnHardwareBackBtnTapped() {
    PopupsController* popups = popupsController.get();
    if (!ready_ || (popups && popups->HasActivePopup())) return;
    PauseBtnTapped();
}

void GameSC::TryShowStorePopup() {
    PopupsController* popups = popupsController.get();
    if (!popups) return;
    // The last callback below asks for the banner again.
    if (engine::NetworkReachability::isInternetReachable()) ShowBanner(false);
    engine::WeakRef<GameSC> self(this);
    StorePopupVC::TryShowStorePopup(
        *popups,
        [self](const StoreProductPtr&, StorePopupVC::Result result) {
            GameSC* s = self.get();
            // Only a successful purchase plays the sound and refreshes the labels; with other
            // results the scene is left as it was.
            if (!s || result != StorePopupVC::Result::Success) return;
            s->PlaySound(s->purchase);
            s->UpdateView();
        },
        [self] {
            if (GameSC* s = self.get()) s->ShowBanner(true);
        });
}

void GameSC::LeaderboardBtnTouched() {
    if (GameServicesManagerWrapper::IsLoggedIn()) {
        GameServicesManagerWrapper::ShowLeaderboardsView();
        return;
    }
    if (SignInController* c = signInController.get()) c->ShowSignInPopup();
}

// --- completing the level --------------------------------------------------------------------------

bool GameSC::conditionForTryOpenNextLevelIsTrue() const {
    GameController* board = gameController.get();
    // The rule itself lives in LevelCompletion, and a missing board counts as not met.
    return board && LevelCompletion::conditionForTryOpenNextLevelIsTrue(*board);
}

// The daily puzzle has no next level, so its button is switched off without asking the records.
// For a pack level the completion object decides from the loaded progress, and missing records
// leave the button as it is.
void GameSC::SetupNextBtn() {
    StateButton* btn = nextLevelBtn.get();
    if (btn && IsDailyPuzzle()) {
        btn->SetState(false);
        return;
    }
    if (!btn || !records_.packProgressData || !records_.gameData) return;
    btn->SetState(completion_.NextBtnOnAtStart());
}

// Uses a different test from the 100 percent that TryOpenNextLevel asks for, so the next button
// can come on while words are still missing; NextLevelBtnTapped deals with that case.
void GameSC::ChangeProgressDatasAndTryActivatePassToNextLevelBtn() {
    Log::message("ChangeProgressDataAndTryActivatePassToNextLevelBtn");
    GameController* board = gameController.get();
    if (!board || !records_.packProgressData || !conditionForTryOpenNextLevelIsTrue()) return;
    // This line is reached again with later words once the condition holds, so CompleteIfFinished
    // has to cope with repeated calls.
    completion_.CompleteIfFinished(*board, achievementChecker.get());
    if (StateButton* btn = nextLevelBtn.get()) btn->SetState(true);
    // The badge shows the rewards at once.
    UpdateView();
}

// Acts only when the whole board is guessed. It updates the progress, plays the sound and
// announces the result, but does not leave the scene; the move comes later, from the popups that
// follow the mascot's jump.
void GameSC::TryOpenNextLevel() {
    GameController* board = gameController.get();
    if (!board || board->GetGuessedWordsPercent() < 100) return;
    // The daily puzzle opens no next level: its day is recorded instead.
    if (IsDailyPuzzle()) daily_.Complete(node());
    else OpenNextLevel();
    PlaySound(levelCompleted);
    // The last word may come from a hint, whose stars open after this: open them first, so the
    // count said is the level's.
    if (StarsController* stars = starsController.get()) {
        TryOpenStar();
        announcer_.LevelCompleted(*stars);
    }
}

void GameSC::OpenNextLevel() { completion_.OpenNextLevel(); }

// Runs when the mascot's jump ends, or at once if there was no jump. It may select the next word,
// then leads to at most one route: the daily result, the review request or the completion popups.
void GameSC::ActionsAfterGoodMonsterAnimationEnded() {
    GameController* board = gameController.get();
    if (SettingsManager* s = SettingsManager::Instance(); board && s && s->AutoSelectNextWordWithDescription())
        board->SelectNextWordIfSelectedIsNullOrGuessedAndInputFieldEmpty();
    if (IsDailyPuzzle()) {
        // Until the day has an outcome, words of the daily puzzle end here without a popup.
        if (daily_.CurrentOutcome()) daily_.ShowCompletePopup();
        return;
    }
    if (!NextLevelBtnIsOn()) return;
    ReviewController* review = reviewController.get();
    // The review request goes first, and the completion popups follow from its callback whatever
    // the answer was.
    if (review && !review->IsAlreadyTryedToShowPopup()) {
        engine::WeakRef<GameSC> self(this);
        review->TryShowReviewPopup(sceneParameters.packNumber, sceneParameters.levelNumber, [self](bool) {
            if (GameSC* s = self.get()) s->TryShowPopupsForPassToNextLevel();
        });
        return;
    }
    // While the review popup is open nothing is done here: TryShowPopupsForPassToNextLevel would
    // hide it along with the rest, and the review callback goes on to the same function anyway.
    if (!review || !review->PopupStillOpen()) TryShowPopupsForPassToNextLevel();
}

void GameSC::TryShowPopupsForPassToNextLevel() {
    Log::message("TryShowPopupsForPassToNextLevel");
    PopupsController* popups = popupsController.get();
    GameController* board = gameController.get();
    if (!popups || !board) return;
    popups->HideAllPopups();
    // With words still missing, the call ends after closing the open popups. passing_ stops a new
    // popup from appearing once the move to another level has begun.
    if (board->GetGuessedWordsPercent() < 100 || passing_) return;
    SetMonsterActive(false);
    const std::int32_t levelReward = LevelCompletion::GetHintsCountForOpenNextLevel();
    // A completed pack takes the place of the level popup. Its popup shows the level's reward and
    // the pack's reward together and offers no rewarded ad.
    if (completion_.packCompleted) {
        PackCompletePopupVC* popup = popups->Create<PackCompletePopupVC>();
        if (!popup) return;
        const LevelCompletion::PackCompleteView view = completion_.GetPackCompleteView();
        popup->Setup(view.darkSmallIcon, view.lightSmallIcon, levelReward, view.packReward,
                     engine::bindWeak(this, &GameSC::PackCompletePopupBtnTapped));
        popup->Show();
        return;
    }
    LevelCompletePopupVC* popup = popups->Create<LevelCompletePopupVC>();
    if (!popup) return;
    // Asked once, when the popup is built; an ad that becomes ready later does not change what the
    // popup offers.
    const bool doubleReady =
        AdsManager::Instance().AdIsReadyForShow(AdType::Rewarded, placement(PlacementType::DoubleCoinsRewarded));
    popup->Setup(levelReward, doubleReady, engine::bindWeak(this, &GameSC::LevelCompletePopupBtnTapped));
    popup->Show();
}

void GameSC::RememberRefusedWord(const std::string& word) {
    // Single letters and stray taps are not words anyone would report; a few recent ones suffice.
    constexpr std::size_t kKept = 8;
    if (word.size() < 2 || std::find(refusedWords_.begin(), refusedWords_.end(), word) != refusedWords_.end()) return;
    refusedWords_.push_back(word);
    // The oldest word goes first: with eight kept, a ninth different word pushes out the first. A
    // word refused again is not added a second time and keeps its old place in the list.
    if (refusedWords_.size() > kKept) refusedWords_.erase(refusedWords_.begin());
}

// Gathers the level's words, the extra words found and the recent refused words into one popup.
// The extra words need a lookup of their own for definitions, because wordDescriptionsDictionary
// was filled from the level's words alone. The optional callback is handed over to run as the
// popup hides.
void GameSC::ShowWordReview(std::function<void()> closed) {
    PopupsController* popups = popupsController.get();
    if (!popups || !records_.levelData) return;
    std::vector<std::string> extra;
    if (records_.levelProgressData) extra = records_.levelProgressData->FoundedAdditionalWords();
    std::map<std::string, std::string> definitions;
    if (WordsDatabaseManager* db = WordsDatabaseManager::Instance()) definitions = db->GetShortDefinitions(extra);
    std::vector<WordReviewPopupVC::Entry> entries = WordReviewPopupVC::Collect(
        records_.levelData->Words(), wordDescriptionsDictionary, extra, definitions, refusedWords_);
    std::string languageId;
    if (LocalizationManager* l = LocalizationManager::Instance()) languageId = l->LanguageIdForCurrentLocale();
    WordReviewPopupVC* popup = popups->Create<WordReviewPopupVC>();
    if (!popup) return;
    if (IsDailyPuzzle())
        popup->SetupForDailyPuzzle(std::move(entries), DailyPuzzleData::DayText(sceneParameters.dailyDayNumber), languageId);
    else
        popup->Setup(std::move(entries), sceneParameters.packNumber, sceneParameters.levelNumber, languageId);
    if (closed) popup->SetWillHideCallback(std::move(closed));
    popup->Show();
}

// Reviewing words and watching the ad both return early and leave the level as it is; the
// remaining case passes to the next level.
void GameSC::LevelCompletePopupBtnTapped(LevelCompletePopupVC* popup, LevelCompletePopupVC::ButtonType buttonType) {
    engine::WeakRef<GameSC> self(this);
    if (buttonType == LevelCompletePopupVC::ButtonType::ReviewWords) {
        ShowWordReview();
        return;
    }
    if (buttonType == LevelCompletePopupVC::ButtonType::ShowRewardedAd) {
        engine::WeakRef<LevelCompletePopupVC> p(popup);
        const std::int32_t reward = LevelCompletion::GetHintsCountForOpenNextLevel();
        // The popup is held weakly because it may be closed while the ad plays; the hints are
        // still added and saved then, and only the popup's own number is skipped.
        AdsManager::Instance().ShowAd(AdType::Rewarded, placement(PlacementType::DoubleCoinsRewarded), [self, p, reward](bool watched) {
            GameSC* s = self.get();
            if (watched && s && s->records_.playerData) {
                s->records_.playerData->ModifyHints(reward);
                s->records_.SavePlayerData();
                s->UpdateView();
                // The ad adds the level reward a second time, so the popup shows double: a reward
                // of 3 adds 3 more hints and is shown as 6.
                if (LevelCompletePopupVC* v = p.get()) v->UpdateHintsCountView(reward * 2);
            }
            // Switched off whether or not the ad was watched to the end, so the doubling is
            // offered once per popup.
            if (LevelCompletePopupVC* v = p.get()) v->DeactiveBtn(LevelCompletePopupVC::ButtonType::ShowRewardedAd);
        });
        return;
    }
    if (passing_) return;
    // Set before the ad starts, so a second tap while it is opening does not log the pass or move
    // on twice.
    passing_ = true;
    AnalyticsHelper::LogLevelPassAllWordsGuessed(sceneParameters.packNumber, sceneParameters.levelNumber);
    // The ad's result is ignored: the player moves on whether or not it was watched.
    AdsManager::Instance().ShowAd(AdType::Interstitial, placement(PlacementType::MainGameInterstitial), [self](bool) {
        if (GameSC* s = self.get()) s->PassToNextLevelWithTryLogEventPackPass();
    });
}

void GameSC::PackCompletePopupBtnTapped(PackCompletePopupVC*, PackCompletePopupVC::ButtonType buttonType) {
    // Buttons other than Further do nothing here, and passing_ guards against a second tap, as in
    // the level popup.
    if (buttonType != PackCompletePopupVC::ButtonType::Further || passing_) return;
    passing_ = true;
    AnalyticsHelper::LogLevelPassAllWordsGuessed(sceneParameters.packNumber, sceneParameters.levelNumber);
    engine::WeakRef<GameSC> self(this);
    AdsManager::Instance().ShowAd(AdType::Interstitial, placement(PlacementType::MainGameInterstitial), [self](bool) {
        if (GameSC* s = self.get()) s->PassToNextLevelWithTryLogEventPackPass();
    });
}

void GameSC::NextLevelBtnTapped() {
    Log::message("NextLevelBtnTapped");
    GameController* board = gameController.get();
    // The daily puzzle has no next level (its button stays hidden; a stray tap does nothing).
    if (!board || !records_.gameData || IsDailyPuzzle()) return;
    // The ad offer appears only if words are missing and the next level is still closed. A
    // finished board, or a next level opened earlier, passes straight on.
    if (board->GetGuessedWordsPercent() < 100 && completion_.NextLevelClosed())
        TryShowPassToNextLevelPopupForAdView();
    else
        PassToNextLevel();
}

void GameSC::TryShowPassToNextLevelPopupForAdView() {
    PlaySound(openLevel);
    // Readiness is read when the popup is built and carried into the button's callback, so a tap
    // acts on this answer and not on the state at the time of the tap.
    const bool ready = AdsManager::Instance().AdIsReadyForShow(AdType::Rewarded, placement(PlacementType::NextLevelRewarded));
    PopupsController* popups = popupsController.get();
    MessagePopupVC* popup = popups ? popups->Create<MessagePopupVC>() : nullptr;
    if (!popup) return;
    // The mascot is away while the message is up; the will-hide callback below brings it back
    // however the popup is closed.
    SetMonsterActive(false);
    engine::WeakRef<GameSC> self(this);
    std::vector<ButtonConfig> buttons;
    buttons.emplace_back(LocalizedText::T("kNextLevel"), ButtonColor::Brown, true, [self, ready] {
        if (GameSC* s = self.get()) s->TryPassToNextLevelForViewRewardedAd(ready);
    });
    // The callback is empty because going on with the level needs no action beyond the popup
    // closing.
    buttons.emplace_back(LocalizedText::T("kContinueGuessing"), ButtonColor::Orange, std::function<void()>());
    popup->Setup("", {LocalizedText::T("kYouCanMoveToNextLevel"), LocalizedText::T("kButSomeWordsNotGuessed")},
                 std::move(buttons), "", engine::TextAlign::Center);
    popup->SetDarkBG();
    popup->SetWillHideCallback([self] {
        if (GameSC* s = self.get()) s->SetMonsterActive(true);
    });
    popup->Show();
}

void GameSC::TryPassToNextLevelForViewRewardedAd(bool adIsReadyForShow) {
    if (!adIsReadyForShow) {
        // When no ad was ready the player is let through without one, not held back.
        PassToNextLevelFromPopupViewAdForPass(false, false);
        return;
    }
    engine::WeakRef<GameSC> self(this);
    AdsManager::Instance().ShowAd(AdType::Rewarded, placement(PlacementType::NextLevelRewarded), [self](bool watched) {
        if (GameSC* s = self.get()) s->PassToNextLevelFromPopupViewAdForPass(true, watched);
    });
}

// Three cases arrive here: no ad ready passes, an ad watched passes, and an ad broken off leaves
// the player in the level.
void GameSC::PassToNextLevelFromPopupViewAdForPass(bool adIsReadyForShow, bool adViewed) {
    if (adIsReadyForShow && !adViewed) return;
    // Only tested here, not set; PassToNextLevel sets it when the move really starts.
    if (passing_) return;
    AnalyticsHelper::LogLevelPassByAdsButton(sceneParameters.packNumber, sceneParameters.levelNumber, adViewed);
    // The next level is opened although words are missing, and this is done before the pass, which
    // may load another scene.
    OpenNextLevel();
    PassToNextLevelWithTryLogEventPackPass();
}

void GameSC::PassToNextLevelWithTryLogEventPackPass() {
    if (!records_.gameData || !records_.levelData) return;
    // Logged before the pass, because PassToNextLevel may begin to leave this scene.
    completion_.TryLogPackPassForNextLevel();
    PassToNextLevel();
}

void GameSC::OpenMapOfCurrentPack(bool showAnimationMoveToNextLevel) {
    // The map's pages decode on the worker while this scene fades out.
    MapSC::WantMapPicturesSoon(sceneParameters.packNumber);
    LoadDefaultMap({sceneParameters.packNumber, showAnimationMoveToNextLevel, false});
}

void GameSC::PassToNextLevel() {
    if (!records_.gameData || !records_.levelData) return;
    // Set here as well for the next button, which comes straight to this function without the
    // popups' handlers.
    passing_ = true;
    // Through the map so the marker walks to the newly opened level; a completed pack goes
    // straight to the next pack's first level, which the pack's own map does not hold.
    if (completion_.passToNextLevelThroughTheMap && !completion_.packCompleted && sceneRegistered(SceneType::MapScene)) {
        OpenMapOfCurrentPack(true);
        return;
    }
    std::optional<SceneParameters> next = completion_.NextLevelParameters();
    if (!next) {
        Log::error("GameSC: no level after pack " + std::to_string(sceneParameters.packNumber) + " level " +
                   std::to_string(sceneParameters.levelNumber));
        // Cleared because no scene change is coming; left set, it would keep the completion popups
        // and their pass buttons from responding for the rest of the level.
        passing_ = false;
        return;
    }
    LoadStandartLevel(*next);
}

} // namespace game
