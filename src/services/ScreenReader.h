#pragma once
#include "engine/core/Signal.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class MainThreadQueue;
class Node;
class SpeechOutput;
} // namespace engine

namespace game {

class WordData;

// The screen-reader mode: what the player focuses, selects, submits and opens is spoken in the
// game's language. Off unless the player turns it on in the settings (kept in the preferences)
// or the game starts with --screen-reader. The voice is speech-dispatcher where it is
// installed, else every utterance is a log line.
//
// What is said during one frame is spoken together at the start of the next, in order; it
// interrupts whatever was still being said, so the player always hears the newest state and
// never a backlog. One exception: the focus that a popup gives its first control as it opens
// is said after the popup's text, not over it. While the output cannot speak yet (its
// connection still opening) the texts wait, up to kWaitingWhileOpening of them (the oldest go
// first), a focus text replacing the one before it, and are said in order once it can.
// Main thread. A plain service: Instance() lives for the whole run; Shutdown() at exit.
class ScreenReader {
public:
    static constexpr const char* k_screenReader = "lb_screenReader";
    static constexpr std::size_t kWaitingWhileOpening = 8;

    enum class WordResult { Found, Wrong, Repeated, Bonus };
    using OutputOpener = std::function<std::unique_ptr<engine::SpeechOutput>()>;

    static ScreenReader& Instance();
    // Tests: off, not forced on, no output, the default opener, nothing waiting.
    static void Reset();

    // Reads the stored switch (at start, and after the preferences change).
    void Load();
    bool IsOn() const { return on_ || onForThisRun_; }
    // Stores the player's choice; turning it on says so, turning it off silences at once.
    void SetOn(bool on);
    // --screen-reader: on for this run whatever is stored (until the switch turns it off),
    // nothing stored.
    void TurnOnForThisRun();

    // Where speech goes. The opener is asked once, when the first utterance is spoken; the
    // default opens speech-dispatcher, else the log. Tests set a recording output instead.
    void SetOutput(std::unique_ptr<engine::SpeechOutput> output);
    void SetOutputOpener(OutputOpener opener);

    // What is spoken. Each does nothing while the reader is off or when it has nothing to say.
    void FocusChanged(const std::string& spokenLabel);
    // A word row selected on the board: the row as RowLabel says it, then its clue.
    void WordSelected(const WordData& word, const std::string& clue);
    void WordSubmitted(WordResult result, const std::string& word);
    // A hint opened `letter` in a word of `letterCount` letters; `hintsLeft` remain.
    void HintUsed(const std::string& letter, int letterCount, int hintsLeft);
    void LevelCompleted(int stars, int starsOfLevel);
    // A popup's texts, title first, as it opens.
    void PopupOpened(const std::vector<std::string>& texts);
    // Any other text, as it is.
    void Say(const std::string& text);

    // What a word row says, never its hidden letters: its length and the letters shown so far
    // ("5-letter word: C, blank, blank, blank, T"), or the word once it is found.
    static std::string RowLabel(const WordData& word);
    // Gives a control without a caption (an icon button) the text of `key` as its spoken
    // label, in the language of the moment; `label` for one that changes (a count).
    static void SpeakAs(engine::Node& control, const std::string& key);
    static void SpeakAs(engine::Node& control, std::function<std::string()> label);
    // The text of `key` with "{0}", "{1}", ... filled in from `values`.
    static std::string Phrase(const std::string& key, const std::vector<std::string>& values);

    // Speaks what waits now (the frame loop does it at the start of the next frame).
    void Flush();
    // At exit: what waits goes to the output, which is closed (its own wait for the speech
    // server is short, so exit is not held up). Speaks nothing afterwards until an output is set.
    void Shutdown();
    // Listens to the focus manager of the current world (the focused control's label); once
    // per world, when its settings are read.
    void FollowFocus();

private:
    struct Utterance {
        std::string text;
        bool interrupts;
        bool focus = false;  // a newer focus text makes it stale
    };

    ScreenReader();
    static std::string LanguageId();
    static std::int64_t FrameCount();
    void Queue(const std::string& text, bool interrupts, bool focus = false);
    void PostFlush();
    // Keeps `batch` for when the output can speak.
    void Hold(std::vector<Utterance> batch);

    bool on_ = false;
    bool onForThisRun_ = false;
    std::vector<Utterance> pending_;
    std::vector<Utterance> held_;  // said once the output is ready
    std::int64_t popupReadFrame_ = -1000;
    engine::ScopedConnection focus_;
    // The frame queue a flush is posted to; a world that has gone takes its post with it.
    std::weak_ptr<engine::MainThreadQueue> flushPostedTo_;
    std::unique_ptr<engine::SpeechOutput> output_;
    OutputOpener opener_;
};

} // namespace game
