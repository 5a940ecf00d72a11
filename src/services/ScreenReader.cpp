/*
 * Turns game events into localized phrases and speaks them through a speech output. Events end up
 * in Queue, which collects utterances in pending_ and posts one Flush to the main thread queue, so
 * texts of the same frame go out as one batch. Flush opens the output when there is first
 * something to say; while that output is not ready, utterances wait in held_ and Flush is posted
 * again. Without a world there is no queue, and Flush runs directly. Shutdown hands over what is
 * left and stops further opening until Reset.
 */
#include "services/ScreenReader.h"

#include "backends/speechd/SpeechDispatcherOutput.h"
#include "engine/World.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Prefs.h"
#include "content/LetterData.h"
#include "content/WordData.h"
#include "engine/node/FocusManager.h"
#include "engine/node/Focusable.h"
#include "engine/node/Node.h"
#include "engine/platform/SpeechOutput.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedText.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace game {
namespace {

ScreenReader::OutputOpener defaultOpener() {
    return [] { return engine::SpeechDispatcherOutput::OpenOrLog(); };
}

// The text of `key` with "{0}", "{1}", ... filled in.
std::string phrase(const std::string& key, const std::vector<std::string>& values) {
    const std::string text = LocalizedText::T(key);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Only a single digit between braces is a placeholder, and only if it has a value: "{0} of
        // {1}" with "2" and "3" gives "2 of 3", while "{7}" stays as written. Inserted values are
        // not scanned again.
        const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        if (close == i + 2 && text[i + 1] >= '0' && text[i + 1] <= '9' &&
            static_cast<std::size_t>(text[i + 1] - '0') < values.size()) {
            out += values[static_cast<std::size_t>(text[i + 1] - '0')];
            i = close + 1;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// A placeholder such as "__" or a lone "+" is drawn, not read.
bool sayable(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up belong to non-ASCII UTF-8 characters, so words in other scripts count
        // as sayable.
        return u >= 0x80 || std::isalnum(u);
    });
}

bool endsSentence(const std::string& s) {
    // Compared as suffixes, not as a last char, because "…" takes several bytes in UTF-8.
    for (std::string_view end : {".", "!", "?", ":", "…"})
        if (s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0) return true;
    return false;
}

// Texts read one after another: each ends as a sentence, so the voice pauses between them.
std::string sentences(const std::vector<std::string>& texts) {
    // For example, "Level 3\n", "+" and "Well done!" become "Level 3. Well done!". Line breaks
    // turn into spaces first, so the trim below removes them at the ends too.
    std::string out;
    for (const std::string& t : texts) {
        std::string s = t;
        std::replace(s.begin(), s.end(), '\n', ' ');
        const auto first = s.find_first_not_of(' ');
        if (first == std::string::npos || !sayable(s)) continue;
        s = s.substr(first, s.find_last_not_of(' ') - first + 1);
        if (!out.empty()) out += ' ';
        out += s;
        if (!endsSentence(s)) out += '.';
    }
    return out;
}

} // namespace

ScreenReader::ScreenReader() : opener_(defaultOpener()) {}

ScreenReader& ScreenReader::Instance() {
    static ScreenReader reader;
    return reader;
}

void ScreenReader::Reset() {
    ScreenReader& r = Instance();
    r.on_ = false;
    r.onForThisRun_ = false;
    r.pending_.clear();
    r.held_.clear();
    // Far enough back that a focus change at frame 0 is not taken for one caused by a popup.
    r.popupReadFrame_ = -1000;
    r.focus_.disconnect();
    r.flushPostedTo_.reset();
    r.output_.reset();
    r.opener_ = defaultOpener();
}

void ScreenReader::Load() { on_ = engine::Prefs::getInt(k_screenReader, 0) == 1; }

void ScreenReader::SetOn(bool on) {
    engine::Prefs::setInt(k_screenReader, on ? 1 : 0);
    engine::Prefs::save();
    // Taken before the change, so the greeting is said only on the step from off to on.
    const bool was = IsOn();
    on_ = on;
    if (!on) onForThisRun_ = false;  // the player's switch wins over --screen-reader
    if (IsOn() && !was) Say(LocalizedText::T("kSpeechReaderOn"));
    if (!IsOn()) {
        pending_.clear();
        held_.clear();
        if (output_) output_->cancel();
    }
}

void ScreenReader::TurnOnForThisRun() { onForThisRun_ = true; }

void ScreenReader::SetOutput(std::unique_ptr<engine::SpeechOutput> output) { output_ = std::move(output); }

void ScreenReader::SetOutputOpener(OutputOpener opener) { opener_ = std::move(opener); }

void ScreenReader::FocusChanged(const std::string& spokenLabel) {
    // A popup moves the focus onto its first control a frame or two after it is read.
    constexpr std::int64_t kPopupFocusFrames = 3;
    // A popup read at frame 100 is not cut off by a focus change up to frame 103; from 104 on the
    // label interrupts. The last argument marks it as a focus label, of which Hold keeps only the
    // newest.
    Queue(spokenLabel, FrameCount() - popupReadFrame_ > kPopupFocusFrames, true);
}

void ScreenReader::FollowFocus() {
    engine::FocusManager* focus = engine::FocusManager::current();
    focus_ = focus ? focus->focusChanged.connect([](const std::string& label) { Instance().FocusChanged(label); })
                   : engine::Connection();
}

void ScreenReader::WordSelected(const WordData& word, const std::string& clue) {
    if (!IsOn()) return;
    Say(sentences({RowLabel(word), clue}));
}

std::string ScreenReader::Phrase(const std::string& key, const std::vector<std::string>& values) { return phrase(key, values); }

// With C and T of a three-letter word shown, this gives the length phrase, then "C", the blank
// word and "T" joined by commas. A null letter reads as blank. If no letter is shown, the length
// alone is said.
std::string ScreenReader::RowLabel(const WordData& word) {
    if (word.AllLettersIsOn()) return phrase("kSpeechWordFoundRow", {word.Word()});
    std::string shown;
    bool anyShown = false;
    for (const auto& letter : word.Letters()) {
        const bool on = letter && letter->IsOn();
        anyShown = anyShown || on;
        if (!shown.empty()) shown += ", ";
        shown += on ? letter->Char() : LocalizedText::T("kSpeechBlank");
    }
    const std::string length = phrase("kSpeechWordLetters", {std::to_string(word.Letters().size())});
    return anyShown ? length + ": " + shown : length;
}

void ScreenReader::SpeakAs(engine::Node& control, const std::string& key) {
    // The key is kept and translated when the label is asked for, so the label follows a change of
    // language.
    SpeakAs(control, [key] { return LocalizedText::T(key); });
}

void ScreenReader::SpeakAs(engine::Node& control, std::function<std::string()> label) {
    auto* focusable = control.getComponent<engine::Focusable>();
    if (!focusable) focusable = &control.addComponent<engine::Focusable>();
    focusable->label = std::move(label);
}

void ScreenReader::WordSubmitted(WordResult result, const std::string& word) {
    if (!IsOn() || word.empty()) return;
    switch (result) {
    case WordResult::Found: Say(phrase("kSpeechWordFound", {word})); return;
    case WordResult::Wrong: Say(phrase("kSpeechWordWrong", {word})); return;
    case WordResult::Repeated: Say(phrase("kSpeechWordRepeated", {word})); return;
    case WordResult::Bonus: Say(phrase("kSpeechWordBonus", {word})); return;
    }
}

void ScreenReader::HintUsed(const std::string& letter, int letterCount, int hintsLeft) {
    if (!IsOn()) return;
    Say(phrase("kSpeechHintUsed", {letter, std::to_string(letterCount), std::to_string(hintsLeft)}));
}

void ScreenReader::LevelCompleted(int stars, int starsOfLevel) {
    if (!IsOn()) return;
    Say(phrase("kSpeechLevelComplete", {std::to_string(stars), std::to_string(starsOfLevel)}));
}

void ScreenReader::PopupOpened(const std::vector<std::string>& texts) {
    if (!IsOn()) return;
    // Recorded so that FocusChanged can tell the popup's own focus move from one by the player.
    popupReadFrame_ = FrameCount();
    Say(sentences(texts));
}

void ScreenReader::Say(const std::string& text) { Queue(text, true); }

void ScreenReader::Queue(const std::string& text, bool interrupts, bool focus) {
    if (!IsOn() || text.empty()) return;
    // The same text twice in a frame (two signals of one change) is said once.
    if (std::any_of(pending_.begin(), pending_.end(), [&](const Utterance& u) { return u.text == text; })) return;
    pending_.push_back({text, interrupts, focus});
    if (!engine::World::exists()) {
        Flush();
        return;
    }
    PostFlush();
}

void ScreenReader::PostFlush() {
    std::shared_ptr<engine::MainThreadQueue> queue =
        engine::World::exists() ? engine::World::current().mainThreadQueueHandle().lock() : nullptr;
    // At most one Flush waits in a queue. Comparing with the queue itself, not a plain flag, lets
    // a new world's queue get its own post.
    if (!queue || flushPostedTo_.lock() == queue) return;
    flushPostedTo_ = queue;
    queue->post([] { Instance().Flush(); });
}

// Merges a batch into the waiting list. A repeated text moves to the end, and a new focus label
// replaces the old one, as the focus has moved on since. Past the limit the oldest entries are
// dropped.
void ScreenReader::Hold(std::vector<Utterance> batch) {
    for (Utterance& u : batch) {
        std::erase_if(held_, [&](const Utterance& h) { return h.text == u.text || (u.focus && h.focus); });
        held_.push_back(std::move(u));
    }
    if (held_.size() > kWaitingWhileOpening)
        held_.erase(held_.begin(), held_.end() - static_cast<std::ptrdiff_t>(kWaitingWhileOpening));
}

void ScreenReader::Flush() {
    // Cleared first, so that the PostFlush below can post again.
    flushPostedTo_.reset();
    if (pending_.empty() && held_.empty()) return;
    std::vector<Utterance> batch;
    batch.swap(pending_);
    if (!IsOn()) {
        held_.clear();
        return;
    }
    // If opening fails, this batch is dropped and the next Flush with something to say tries
    // again.
    if (!output_ && opener_) output_ = opener_();
    if (!output_) return;
    if (!output_->ready()) {
        // Asked again each frame until it can speak.
        Hold(std::move(batch));
        PostFlush();
        return;
    }
    // New texts go through Hold so that they follow the waiting ones and the same merging applies;
    // the swap then leaves held_ empty.
    if (!held_.empty()) {
        Hold(std::move(batch));
        batch.swap(held_);
    }
    const std::string language = LanguageId();
    // Cancels once, ahead of the whole batch: older speech stops, but the utterances of this batch
    // do not cut each other off.
    if (std::any_of(batch.begin(), batch.end(), [](const Utterance& u) { return u.interrupts; })) output_->cancel();
    for (const Utterance& u : batch) output_->speak(u.text, language);
}

void ScreenReader::Shutdown() {
    if (output_ && output_->ready()) Flush();
    else if (output_ && IsOn()) {
        // Still opening: what waits is handed over, and said if the connection comes in the
        // moment the output gives itself to close.
        Hold(std::move(pending_));
        pending_.clear();
        const std::string language = LanguageId();
        for (const Utterance& u : held_) output_->speak(u.text, language);
    }
    pending_.clear();
    held_.clear();
    flushPostedTo_.reset();
    output_.reset();
    // Without an opener a later Flush cannot open an output again.
    opener_ = nullptr;
}

std::int64_t ScreenReader::FrameCount() { return engine::World::exists() ? engine::time().frameCount() : 0; }

std::string ScreenReader::LanguageId() {
    const LocalizationManager* l = LocalizationManager::Instance();
    return l ? l->LanguageIdForCurrentLocale() : LocalizationManager::LanguageIdStringForType(LocalizationManager::c_defaultLanguage);
}

} // namespace game
