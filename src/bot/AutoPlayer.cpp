/*
 * Plays levels on its own by feeding pointer events to the engine's input. BeforeFrame drives it
 * and sends at most one press or release per call: it finishes a pending tap, deals with prompts,
 * ads and popups, then advances the current phase. PlanLevel fills plan_ with steps, and RunStep
 * works on the front step over many calls, typing through TapLetters. A level normally goes from
 * WaitLevel through Play and WaitCompletion to WaitNextLevel, while one already solved takes
 * LeaveSolvedLevel instead. The phases share waitFrames_ as their clock, and Fail ends the run
 * from anywhere.
 */
#include "bot/AutoPlayer.h"

#include "board/GameController.h"
#include "board/LetterCellVC.h"
#include "board/LetterRowVC.h"
#include "board/TutorialController.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/Utf8Text.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "engine/World.h"
#include "map/ArtefactReceivingPopupVC.h"
#include "map/LevelBtnVC.h"
#include "map/MainSC.h"
#include "map/MapSC.h"
#include "map/MapVC.h"
#include "map/PackBtnVC.h"
#include "mascot/MonsterBtnVC.h"
#include "play/GameSC.h"
#include "play/HintBtnVC.h"
#include "progress/PlayerData.h"
#include "services/ReviewPopupVC.h"
#include "settings/LocalizedText.h"
#include "ui/AgePopupVC.h"
#include "ui/InfoPopupVC.h"
#include "ui/LevelCompletePopupVC.h"
#include "ui/PackCompletePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/PrivacyPolicyPopupVC.h"
#include "ui/StateButton.h"
#include "worddb/WordsDatabaseManager.h"

#include <algorithm>
#include <functional>

namespace game {
namespace {

// Null means that no level scene is open, which BeforeFrame takes as the sign to find its way
// through the pack list or the map.
GameSC* findGameSC(engine::World& world) {
    engine::Node* n = world.sceneRoot().find("GameScene");
    return n ? n->getComponent<GameSC>() : nullptr;
}

bool isLevelWord(const std::string& w, const std::vector<std::string>& levelWords) {
    return std::find(levelWords.begin(), levelWords.end(), w) != levelWords.end();
}

// Every arrangement of `length` distinct letters of the set, in a fixed order, until `visit`
// says stop.
void forEachArrangement(const std::vector<std::string>& letters, std::size_t length,
                        const std::function<bool(const std::string&)>& visit) {
    // Marks positions and not letters, so a letter present twice can be used twice and the same
    // string may be visited more than once: A, A, B at length 2 gives AA, AB and BA twice each.
    std::vector<bool> used(letters.size(), false);
    std::string current;
    bool stop = false;
    std::function<void(std::size_t)> rec = [&](std::size_t depth) {
        if (stop) return;
        // With length 0 this visits the empty string once.
        if (depth == length) {
            stop = visit(current);
            return;
        }
        for (std::size_t i = 0; i < letters.size() && !stop; ++i) {
            if (used[i]) continue;
            used[i] = true;
            // A letter may take several bytes in UTF-8, so the string is cut back to its former
            // byte length instead of losing one character.
            const std::size_t mark = current.size();
            current += letters[i];
            rec(depth + 1);
            current.resize(mark);
            used[i] = false;
        }
    };
    rec(0);
}

} // namespace

AutoPlayer::AutoPlayer(int levels, std::function<void(const std::string&)> report)
    : levels_(levels), report_(std::move(report)) {}

// Looks for a word that the database knows but the level does not list, shortest first, from 3 to
// 5 letters. Seven letters mean at most 210 + 840 + 2520 = 3570 arrangements. The result is empty
// without a database, with fewer than three letters or when nothing matches, and PlanLevel then
// leaves the step out.
std::string AutoPlayer::FindExtraWord(const std::vector<std::string>& letters, const std::vector<std::string>& levelWords) {
    WordsDatabaseManager* db = WordsDatabaseManager::Instance();
    if (!db) return {};
    std::string found;
    for (std::size_t length = 3; length <= std::min<std::size_t>(5, letters.size()) && found.empty(); ++length)
        forEachArrangement(letters, length, [&](const std::string& w) {
            if (isLevelWord(w, levelWords) || !db->IsExist(w)) return false;
            found = w;
            return true;
        });
    return found;
}

std::string AutoPlayer::FindNonWord(const std::vector<std::string>& letters, const std::vector<std::string>& levelWords) {
    WordsDatabaseManager* db = WordsDatabaseManager::Instance();
    std::string found;
    forEachArrangement(letters, std::min<std::size_t>(3, letters.size()), [&](const std::string& w) {
        // Without a database any arrangement that is not a level word will do, whereas
        // FindExtraWord gives up in that case.
        if (isLevelWord(w, levelWords) || (db && db->IsExist(w))) return false;
        found = w;
        return true;
    });
    return found;
}

void AutoPlayer::Fail(const std::string& why) {
    engine::Log::error("AutoPlayer: " + why);
    // Only the first reason is kept, as later failures may merely follow from it; each one is
    // still logged.
    if (!failed_) failureReason_ = why;
    failed_ = true;
    done_ = true;
    phase_ = Phase::Finished;
}

void AutoPlayer::Tap(engine::World& world, engine::Node& node) {
    // The canvas converts the node's centre into screen coordinates, so a node outside any canvas
    // cannot be tapped and ends the run.
    const engine::Canvas* canvas = node.getComponentInParent<engine::Canvas>();
    if (!canvas) {
        Fail("cannot tap " + node.path() + ": it is not on a canvas");
        return;
    }
    TapAt(world, canvas->canvasToScreen(node.worldRect().center()));
}

// Sends only the press. The next BeforeFrame sends the release at the same point before doing
// anything else, so the two never share a frame. There is room for one pending position, so a
// second tap must not start before that release.
void AutoPlayer::TapAt(engine::World& world, engine::Vec2 p) {
    world.input().pointerEvents.push_back({0, engine::PointerPhase::Down, p});
    pendingX_ = p.x;
    pendingY_ = p.y;
    releasePending_ = true;
}

// The level's own words come last: once they are all found the level is complete, and the other
// steps would have no board to run on. The hint step is planned only if the player has a hint to
// spend.
void AutoPlayer::PlanLevel(GameSC& sc) {
    plan_.clear();
    const auto& level = sc.CurrentLevelData();
    const std::vector<std::string>& letters = level->Letters();
    const std::vector<std::string>& words = level->Words();
    if (std::string nonWord = FindNonWord(letters, words); !nonWord.empty()) plan_.push_back({Step::Kind::Word, nonWord, true});
    if (std::string extra = FindExtraWord(letters, words); !extra.empty()) plan_.push_back({Step::Kind::Word, extra, false});
    GameDataManager* data = GameDataManager::Instance();
    if (data && data->PlayerData().Hints() > 0) plan_.push_back({Step::Kind::Hint, {}, false});
    for (const std::string& w : words) plan_.push_back({Step::Kind::Word, w, false});
    submitted_ = false;
    waitFrames_ = 0;
}

// Makes at most one tap per call and returns true only when the input holds the whole word. With
// CA typed for CAT it taps T and returns false; the next call finds CAT and returns true. False
// therefore means "call again", unless Fail has ended the run.
bool AutoPlayer::TapLetters(engine::World& world, GameSC& sc, const std::string& word) {
    GameController* board = sc.gameController.get();
    LetterRowVC* set = board ? board->bottomLetterRowVC.get() : nullptr;
    if (!set) {
        Fail("the level has no letter set");
        return false;
    }
    const std::vector<std::string> letters = Utf8Text::SplitCharacters(word);
    if (!set->CanTryShuffleLetters()) return false;  // letters take no taps while they shuffle
    // A tap can be lost when the screen moves under the finger between press and release (a
    // banner coming in): go on from what the input holds if it starts the word, else give its
    // letters back and type the word again, as a player would.
    const std::vector<std::string> typed = Utf8Text::SplitCharacters(board->CurrentInputLetters());
    // The size check must come first, because std::equal reads as many elements from letters as
    // typed has.
    const bool prefix = typed.size() <= letters.size() && std::equal(typed.begin(), typed.end(), letters.begin());
    if (!prefix) {
        LetterRowVC* input = board->topLetterRowVC.get();
        for (LetterCellVC* cell : input ? input->CellsInDisplayOrder() : std::vector<LetterCellVC*>())
            if (cell->IsOn()) {
                Tap(world, cell->node());  // gives back this letter and every later one
                break;
            }
        return false;
    }
    // The input is a prefix of the word here, so equal length means it is the word.
    if (typed.size() >= letters.size()) return true;
    const std::string& next = letters[typed.size()];
    for (LetterCellVC* cell : set->CellsInDisplayOrder())
        if (cell->IsOn() && cell->Letter() == next) {
            Tap(world, cell->node());
            return false;
        }
    Fail("no letter " + next + " left for " + word);
    return false;
}

// Returns true once the front step is complete. submitted_ splits a step in two: until it is set,
// letters are typed and the button is tapped; afterwards the result is awaited. Resetting
// waitFrames_ at that point gives each half its own patience.
bool AutoPlayer::RunStep(engine::World& world, GameSC& sc) {
    Step& step = plan_.front();
    GameController* board = sc.gameController.get();
    if (!board) {
        Fail("the level has no board");
        return false;
    }
    // BeforeFrame has already counted this call, so waitFrames_ rises by two each time: after a
    // submission it reads 2 on the first call here and 4 on the second.
    ++waitFrames_;
    if (waitFrames_ > patienceFrames) {
        Fail("stuck on a step of pack " + std::to_string(pack_) + " level " + std::to_string(level_));
        return false;
    }
    if (step.kind == Step::Kind::Hint) {
        if (!submitted_) {
            if (!sc.CanSubmit() || !sc.hintBtnVC) return false;
            Tap(world, sc.hintBtnVC->node());
            submitted_ = true;
            waitFrames_ = 0;
            return false;
        }
        // Right after the tap no hint may be in flight yet and submitting may still be allowed,
        // which would look like a finished hint. The frame count lets the tap take effect first.
        return waitFrames_ > 3 && sc.HintFlightsInAir() == 0 && sc.CanSubmit();
    }

    // A level word without a cell from GetWordCellVC counts as already open. The isLevelWord test
    // is needed because the extra word and the non-word have no cell to begin with and must still
    // be typed.
    if (!submitted_) {
        // A word opened by a hint meanwhile is not typed again.
        if (board->CurrentInputLetters().empty() && board->GetWordCellVC(step.word) == nullptr && isLevelWord(step.word, sc.CurrentLevelData()->Words()))
            return true;
        if (!TapLetters(world, sc, step.word)) return false;
        if (!sc.CanSubmit() || board->CurrentInputLetters() != step.word) return false;
        MonsterBtnVC* monster = sc.monsterBtnVC.get();
        if (!monster) {
            Fail("the level has no mascot");
            return false;
        }
        // Tapping the mascot submits the typed letters.
        Tap(world, monster->node());
        submitted_ = true;
        waitFrames_ = 0;
        return false;
    }
    // Leaves time for the release and for the board's answer before the input is judged.
    if (waitFrames_ < 3) return false;
    // A word stays in the input only when the tap did not reach the mascot (a prompt came up
    // over it in that frame): tap again.
    if (!step.nonWord && board->CurrentInputLetters() == step.word) {
        submitted_ = false;
        return false;
    }
    // A sequence that is no word stays in the input: give its letters back.
    if (!board->CurrentInputLetters().empty()) {
        LetterRowVC* input = board->topLetterRowVC.get();
        if (!input) return false;
        for (LetterCellVC* cell : input->CellsInDisplayOrder())
            if (cell->IsOn()) {
                Tap(world, cell->node());
                break;
            }
        return false;
    }
    // An empty input after submission means the letters were taken or given back, so the step is
    // over.
    return true;
}

// Returns true as long as one of the two popups exists, even when it is animating and nothing was
// tapped, so BeforeFrame does nothing else meanwhile.
bool AutoPlayer::AnswerStartPrompts(engine::World& world) {
    engine::Node& root = world.sceneRoot();
    if (auto* policy = root.getComponentInChildren<PrivacyPolicyPopupVC>()) {
        if (!policy->IsAnimating() && !policy->IsHiding() && policy->acceptButton) Tap(world, policy->acceptButton->node());
        return true;
    }
    if (auto* age = root.getComponentInChildren<AgePopupVC>()) {
        if (age->IsAnimating() || age->IsHiding() || !age->okBtn) return true;
        // A grown-up's age, one digit at a time, then OK.
        const std::vector<int>& typed = age->Digits();
        engine::Button* next = nullptr;
        if (typed.empty()) next = age->numericBtns[3].get();
        else if (typed.size() == 1) next = age->numericBtns[0].get();
        else next = age->okBtn.get();
        if (next) Tap(world, next->node());
        return true;
    }
    return false;
}

bool AutoPlayer::FollowTutorial(engine::World& world, GameSC& sc) {
    auto* tutorial = sc.node().getComponent<TutorialController>();
    InfoPopupVC* popup = tutorial ? tutorial->infoPopupVC.get() : nullptr;
    // The conditional yields a temporary string, which the reference keeps alive until the
    // function ends; key is thus a copy of the message key.
    const std::string& key = tutorial ? tutorial->CurrentMessageKey() : std::string();
    if (!popup || key.empty()) return false;
    if (popup->IsAnimating()) return true;
    if (key == TutorialController::k_TutorialMessage_0) {
        // The word-list message closes on a tap on the dimming: the screen's left edge, beside
        // the panel.
        engine::Node* bg = popup->popupBg ? &popup->popupBg->node() : &popup->node();
        const engine::Canvas* canvas = bg->getComponentInParent<engine::Canvas>();
        if (!canvas) return true;
        const engine::Vec2 centre = canvas->canvasToScreen(bg->worldRect().center());
        TapAt(world, {4, centre.y});
        return true;
    }
    // The others go on through the lifted copy of the control they talk about.
    const char* copy = key == TutorialController::k_TutorialMessage_1   ? "MonsterButtonCopy"
                       : key == TutorialController::k_TutorialMessage_2 ? "HintButtonCopy"
                                                                        : "ShuffleButtonCopy";
    if (engine::Node* n = popup->node().find(copy)) Tap(world, *n);
    return true;
}

bool AutoPlayer::CloseFullScreenAd(engine::World& world) {
    engine::Node* ad = world.persistentRoot().find("SimulatedAd");
    // An ad already marked for destruction counts as gone. Otherwise the result is true, which
    // holds up all play until the ad is closed.
    if (!ad || ad->destroyRequested()) return false;
    // The close button shows once the ad may be closed.
    if (engine::Node* close = ad->findDeep("CloseButton"); close && close->activeInHierarchy() &&
                                                           !engine::tweens().isTweening(*close))
        Tap(world, *close);
    return true;
}

bool AutoPlayer::TapOnTheWayToALevel(engine::World& world) {
    // Returning false while cooling down lets the calling phase go on to its own patience check.
    if (navigationCooldown_ > 0) {
        --navigationCooldown_;
        return false;
    }
    // An active touch blocker or an enabled fader image lies over the screen and would catch the
    // tap instead of the button.
    auto covered = [&world] {
        engine::Node* block = world.sceneRoot().find("Canvas/BlockTouch");
        engine::Node* fader = world.sceneRoot().find("Canvas/Fader");
        engine::Image* fade = fader ? fader->getComponent<engine::Image>() : nullptr;
        return (block && block->activeInHierarchy()) || (fade && fade->enabled);
    };
    engine::Node* tap = nullptr;
    if (MainSC* menu = world.sceneRoot().getComponentInChildren<MainSC>()) {
        // The pack list: the pack last played.
        if (menu->IsReady() && !covered())
            if (PackBtnVC* pack = menu->PackBtnForPack(menu->gameProgressData.LastPlayedPackNumber())) tap = &pack->node();
    } else if (MapSC* map = world.sceneRoot().getComponentInChildren<MapSC>()) {
        // The map: the level at the marker.
        MapVC* vc = map->Map();
        if (map->MapShown() && vc && !covered()) {
            const int level = vc->MarkerLevelNumber();
            // Levels count from 1 and the buttons from 0, so level 1 is button 0. The range check
            // covers a marker that has no button.
            if (level >= 1 && level <= static_cast<int>(vc->LevelBtnVCs().size()))
                if (LevelBtnVC* btn = vc->LevelBtnVCs()[static_cast<std::size_t>(level - 1)].get()) tap = &btn->node();
        }
    }
    // Nothing to tap yet, perhaps because the screen is covered or still loading; the next call
    // tries again.
    if (!tap) return false;
    Tap(world, *tap);
    navigationCooldown_ = 60;  // a scene change takes a moment: one tap, then wait
    return true;
}

// Closes the front popup of the pack list or the map, whichever is open. Returns true while a
// popup is in front, so nothing behind it gets tapped.
bool AutoPlayer::ClosePopupsOutsideTheLevel(engine::World& world) {
    PopupsController* popups = nullptr;
    if (MainSC* menu = world.sceneRoot().getComponentInChildren<MainSC>()) popups = menu->popupsController.get();
    else if (MapSC* map = world.sceneRoot().getComponentInChildren<MapSC>()) popups = map->popupsController.get();
    BasePopupVC* front = popups ? popups->GetFrontPopupVC() : nullptr;
    if (!front) return false;
    if (front->IsAnimating() || front->IsHiding() || navigationCooldown_ > 0) {
        // While this returns true, TapOnTheWayToALevel is not reached and cannot count the shared
        // cooldown down, so it is done here.
        if (navigationCooldown_ > 0) --navigationCooldown_;
        return true;
    }
    engine::Button* close = nullptr;
    // This popup has a known button of its own, which goes before the general rule below.
    if (auto* art = dynamic_cast<ArtefactReceivingPopupVC*>(front)) close = art->okBtn.get();
    if (!close) {
        // Any other popup: its last button that takes taps, which is how they all close.
        std::vector<engine::Button*> buttons;
        front->node().getComponentsInChildren<engine::Button>(buttons);
        for (engine::Button* b : buttons)
            if (b->interactable && b->node().activeInHierarchy()) close = b;
    }
    if (close) Tap(world, close->node());
    // Set even when no button was found, so the next attempt comes only after the pause.
    navigationCooldown_ = 30;
    return true;
}

std::string AutoPlayer::Where(engine::World& world) const {
    // Indexed by the numeric value of Phase, so the texts must stay in the order of the enum, and
    // a new phase needs its text at the same place.
    static const char* const phases[] = {"waiting for a level", "playing", "leaving a solved level",
                                         "waiting for the completion popup", "waiting for the next level", "finished"};
    std::string where = "pack " + std::to_string(pack_) + " level " + std::to_string(level_) + ", " +
                        phases[static_cast<int>(phase_)];
    std::string scene = findGameSC(world)                                        ? "the level"
                        : world.sceneRoot().getComponentInChildren<MapSC>()      ? "the map"
                        : world.sceneRoot().getComponentInChildren<MainSC>()     ? "the pack list"
                                                                                 : "the start";
    return where + ", on " + scene;
}

bool AutoPlayer::DismissReviewPrompt(engine::World& world, GameSC& sc) {
    PopupsController* popups = sc.popupsController.get();
    ReviewPopupVC* review = popups ? popups->GetCurrentPopupVC<ReviewPopupVC>() : nullptr;
    if (!review) return false;
    if (review->IsAnimating() || review->IsHiding()) return true;
    // "Not now", as a player who just wants to play on.
    std::vector<engine::Button*> buttons;
    review->node().getComponentsInChildren<engine::Button>(buttons);
    engine::Button* later = nullptr;
    for (engine::Button* b : buttons) {
        engine::Label* l = b->node().getComponentInChildren<engine::Label>();
        // Comparing with the localized text finds the button in whichever language is set. If no
        // label matches, the last button is taken.
        if (l && l->text() == LocalizedText::T("kReviewLater")) later = b;
    }
    if (!later && !buttons.empty()) later = buttons.back();
    if (later) Tap(world, later->node());
    return true;
}

// Call it once per frame, before the frame's input is handled. The checks run in order of what may
// cover the screen, and each one that acts returns, so the phase code below runs only when nothing
// is in the way.
void AutoPlayer::BeforeFrame(engine::World& world) {
    if (done_) return;
    // The release takes a call of its own, so the following tap starts in the next one at the
    // earliest.
    if (releasePending_) {
        world.input().pointerEvents.push_back({0, engine::PointerPhase::Up, {pendingX_, pendingY_}});
        releasePending_ = false;
        return;
    }
    // Catches what the phases cannot: a prompt or ad that never goes away returns before
    // waitFrames_ is raised. The limit is twice the usual patience, so a phase's own, more exact
    // message tends to come first.
    if (++stalledFrames_ > 2 * patienceFrames) {
        Fail("stuck at " + Where(world));
        return;
    }
    if (AnswerStartPrompts(world) || CloseFullScreenAd(world)) return;
    GameSC* sc = findGameSC(world);
    if (!sc && ClosePopupsOutsideTheLevel(world)) return;
    if (sc && (DismissReviewPrompt(world, *sc) || FollowTutorial(world, *sc))) return;
    const bool ready = sc && sc->IsReady() && !sc->TouchesBlocked();
    engine::Node* fader = world.sceneRoot().find("Canvas/Fader");
    // The level counts as shown only when the fader no longer covers it; a scene without a fader,
    // or one whose fader has no image, is taken as uncovered.
    const bool shown = ready && (!fader || !fader->getComponent<engine::Image>() || !fader->getComponent<engine::Image>()->enabled);
    ++waitFrames_;

    switch (phase_) {
    case Phase::WaitLevel:
        if (!sc && TapOnTheWayToALevel(world)) return;
        if (shown) {
            pack_ = sc->CurrentSceneParameters().packNumber;
            level_ = sc->CurrentSceneParameters().levelNumber;
            Progressed();
            waitFrames_ = 0;
            // A level solved before (a run that ended after its words, a replay from the map):
            // nothing to play, it is left the way a player leaves it.
            GameController* board = sc->gameController.get();
            if (board && board->GetGuessedWordsPercent() >= 100) {
                // Coming round to a solved level again: every level the way leads to is solved.
                if (!solvedLevelsLeft_.insert({pack_, level_}).second) {
                    Fail("no unsolved level left: the way from solved levels comes back to pack " +
                         std::to_string(pack_) + " level " + std::to_string(level_));
                    return;
                }
                phase_ = Phase::LeaveSolvedLevel;
                return;
            }
            PlanLevel(*sc);
            phase_ = Phase::Play;
        } else if (waitFrames_ > patienceFrames) {
            Fail("no level to play");
        }
        return;
    case Phase::Play:
        if (!sc) {
            Fail("the level went away during play");
            return;
        }
        // All steps are done, so the completion popup should follow.
        if (plan_.empty()) {
            phase_ = Phase::WaitCompletion;
            waitFrames_ = 0;
            return;
        }
        // The finished step is dropped and submitted_ cleared, so the next step starts with typing
        // and a fresh count.
        if (RunStep(world, *sc)) {
            plan_.pop_front();
            submitted_ = false;
            waitFrames_ = 0;
            Progressed();
        }
        return;
    case Phase::LeaveSolvedLevel:
        // Unlike in Play, a vanished scene is no failure here, since leaving the level is the aim.
        if (!sc) {
            phase_ = Phase::WaitNextLevel;
            return;
        }
        if (waitFrames_ > patienceFrames) {
            Fail("the solved level pack " + std::to_string(pack_) + " level " + std::to_string(level_) +
                 " offers no way to the next level");
            return;
        }
        // The next-level button is tapped only when it is on and the level is uncovered; until
        // then the patience check above keeps counting.
        if (shown && sc->NextLevelBtnIsOn() && sc->nextLevelBtn) {
            Tap(world, sc->nextLevelBtn->node());
            phase_ = Phase::WaitNextLevel;
            waitFrames_ = 0;
            Progressed();
        }
        return;
    case Phase::WaitCompletion: {
        if (!sc) {
            Fail("the level went away before its completion popup");
            return;
        }
        if (waitFrames_ > patienceFrames) {
            Fail("no completion popup for pack " + std::to_string(pack_) + " level " + std::to_string(level_));
            return;
        }
        PopupsController* popups = sc->popupsController.get();
        if (!popups) return;
        BasePopupVC* front = popups->GetFrontPopupVC();
        // A popup that is still animating is left alone, and the next call looks again.
        if (!front || front->IsAnimating()) return;
        engine::Button* further = nullptr;
        if (auto* level = dynamic_cast<LevelCompletePopupVC*>(front)) further = level->furtherBtn.get();
        else if (auto* pack = dynamic_cast<PackCompletePopupVC*>(front)) further = pack->furtherBtn.get();
        // Some other popup is in front. Nothing is tapped, and the patience check decides how long
        // to wait for the right one.
        if (!further) return;
        GameController* board = sc->gameController.get();
        GameDataManager* data = GameDataManager::Instance();
        // The figures are read before the tap, while the level is still open. A report reads like
        // "level pack=1 level=3 words=8/8 score=120 hints=2".
        const int found = board ? board->GetGuessedWordsCount() : 0;
        const int total = board ? static_cast<int>(board->WordDataList().size()) : 0;
        const PlayerData* player = data ? &data->PlayerData() : nullptr;
        if (report_)
            report_("level pack=" + std::to_string(pack_) + " level=" + std::to_string(level_) + " words=" +
                    std::to_string(found) + "/" + std::to_string(total) + " score=" +
                    std::to_string(player ? player->Scores() : 0) + " hints=" + std::to_string(player ? player->Hints() : 0));
        // Counts only levels completed by this run; solved levels passed on the way do not count
        // towards levels_.
        ++played_;
        Tap(world, further->node());
        phase_ = Phase::WaitNextLevel;
        waitFrames_ = 0;
        Progressed();
        return;
    }
    case Phase::WaitNextLevel:
        if (!sc && TapOnTheWayToALevel(world)) return;
        // The old level can stay on screen for a while after the tap, so a ready level counts as
        // the next one only if its pack or level number differs.
        if (shown && (sc->CurrentSceneParameters().packNumber != pack_ || sc->CurrentSceneParameters().levelNumber != level_)) {
            // The target is checked here and not at the completion popup, so the run ends only
            // once the level after the last one has opened: with levels_ = 1 it plays one level
            // and waits for the second to appear.
            if (played_ >= levels_) {
                done_ = true;
                phase_ = Phase::Finished;
                return;
            }
            phase_ = Phase::WaitLevel;
            waitFrames_ = 0;
            Progressed();
        } else if (waitFrames_ > patienceFrames) {
            Fail("the next level did not open after pack " + std::to_string(pack_) + " level " + std::to_string(level_));
        }
        return;
    case Phase::Finished:
        return;
    }
}

} // namespace game
