#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Node;
class World;
} // namespace engine

namespace game {

class GameSC;

// A bot that plays levels from the game's normal start through the player's own input path:
// pointer presses and releases on the pack list, the map, the letter cells, the mascot, the
// hint button and the popups' buttons, handed to the frame's input like a finger's. In each
// level it submits one letter sequence that is not a word, one extra word when the letters
// make one (a real word of the database that the level does not ask for), uses one hint, then
// submits the level's words and moves on through the completion popup. On the way it answers
// what a player meets: the first-start prompts (accepts the policy, gives an age), the
// tutorial's messages (followed as they ask), the store-review prompt ("not now") and
// full-screen ads (closed when they may be). After each level it reports one line:
//   "level pack=P level=L words=W score=S hints=H"
//
// Call BeforeFrame() between frames (the pointer events go into the next frame's input).
class AutoPlayer {
public:
    // `levels` to play; `report` receives each level's line.
    AutoPlayer(int levels, std::function<void(const std::string&)> report);

    void BeforeFrame(engine::World& world);
    bool Done() const { return done_; }
    // Something went wrong (logged): the bot stopped before playing every level.
    bool Failed() const { return failed_; }
    // Where and why it stopped, when it failed.
    const std::string& FailureReason() const { return failureReason_; }
    int LevelsPlayed() const { return played_; }

    // Frames the bot waits for one thing (a level, a popup, the mascot) before it gives up.
    int patienceFrames = 60 * 60;

    // A real word made of `letters` (each used at most once) that is not in `levelWords`,
    // shortest first; empty when there is none. Asks the word database.
    static std::string FindExtraWord(const std::vector<std::string>& letters, const std::vector<std::string>& levelWords);
    // Letters of the set that make no word of the database (and no level word).
    static std::string FindNonWord(const std::vector<std::string>& letters, const std::vector<std::string>& levelWords);

private:
    enum class Phase { WaitLevel, Play, LeaveSolvedLevel, WaitCompletion, WaitNextLevel, Finished };

    void Fail(const std::string& why);
    void PlanLevel(GameSC& sc);
    void Tap(engine::World& world, engine::Node& node);
    void TapAt(engine::World& world, engine::Vec2 screenPoint);
    // One step of the current plan; true when it has finished.
    bool RunStep(engine::World& world, GameSC& sc);
    bool TapLetters(engine::World& world, GameSC& sc, const std::string& word);
    // The store-review prompt, which may come after any good word: "not now". True while it is
    // open (nothing else is done then).
    bool DismissReviewPrompt(engine::World& world, GameSC& sc);
    // A tutorial message: goes on as it asks (a tap on the dimming, or on the lifted control).
    // True while one is up.
    bool FollowTutorial(engine::World& world, GameSC& sc);
    // The first-start prompts: accepts the policy and gives an age. True while one is open.
    bool AnswerStartPrompts(engine::World& world);
    // A full-screen ad (the simulated network's): closed as soon as it may be. True while one
    // is on screen.
    bool CloseFullScreenAd(engine::World& world);
    // A popup over the pack list or the map (an artefact received, a message): closed through
    // its own button. True while one is up.
    bool ClosePopupsOutsideTheLevel(engine::World& world);
    // Something moved on: the bot is not stuck.
    void Progressed() { stalledFrames_ = 0; }
    std::string Where(engine::World& world) const;
    // From the pack list (the pack last played) or a map (the level at the marker) towards a
    // level: one tap, then a pause while the scene changes. True when it tapped.
    bool TapOnTheWayToALevel(engine::World& world);

    struct Step {
        enum class Kind { Word, Hint } kind = Kind::Word;
        std::string word;
        bool nonWord = false;  // its letters stay in the input after the submission
    };

    int levels_;
    std::function<void(const std::string&)> report_;
    Phase phase_ = Phase::WaitLevel;
    std::deque<Step> plan_;
    bool submitted_ = false;
    int waitFrames_ = 0;            // frames spent waiting in the current phase or step
    float pendingX_ = 0, pendingY_ = 0;
    bool releasePending_ = false;
    std::int32_t pack_ = 0, level_ = 0;
    int played_ = 0;
    int navigationCooldown_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::string failureReason_;
    std::set<std::pair<std::int32_t, std::int32_t>> solvedLevelsLeft_;  // pack and level numbers
    // Frames since the bot last moved on (a step done, a phase changed), whatever held it: a
    // prompt that takes no taps, a screen too small to hit anything.
    int stalledFrames_ = 0;
};

} // namespace game
