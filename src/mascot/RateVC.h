#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Node;
}

namespace game {

// Thumbs up or down under a word's description. The verdict is stored per pack, level and
// word, so a word rated once shows the thanks line from then on. The row is hidden in the
// None state (bubbles without a rating).
class RateVC : public engine::Behaviour {
public:
    enum class State { None = 0, Rate = 1, Thanks = 2 };
    static constexpr const char* prefsKey = "rateWordDescription";

    // A verdict given (pack, level, word, description, good), for analytics; raised after it
    // is stored. Process-wide; the row is alive during the call.
    static engine::Signal<std::int32_t, std::int32_t, const std::string&, const std::string&, bool>& WordDescriptionDidRated();
    // The same from the daily puzzle (day "YYYY-MM-DD", word, description, good): it has no
    // pack or level of its own to report.
    static engine::Signal<const std::string&, const std::string&, const std::string&, bool>& DailyWordDescriptionDidRated();

    engine::WeakRef<engine::Node> rateBtnsContainer;
    engine::WeakRef<engine::Node> thanksContainer;

    // Binds RateBtnTapped to the two buttons (until this row dies).
    void BindButtons(engine::Button& good, engine::Button& bad);

    // The row for this word: Rate when it has no verdict yet, Thanks when it has one.
    void Setup(std::int32_t packNumber, std::int32_t levelNumber, const std::string& word, const std::string& description);
    // The daily puzzle's: stored by the day ("rateWordDescription_daily_<day>_<word>").
    void SetupForDailyPuzzle(const std::string& day, const std::string& word, const std::string& description);
    // Bound to the two buttons: stores 1 (good) or -1 (bad), shows Thanks, reports it.
    void RateBtnTapped(bool isGood);
    void SetState(State state);
    bool notRated() const;

    State CurrentState() const { return state_; }
    // "rateWordDescription_<pack>_<level>_<word>".
    static std::string SaveKeyFor(std::int32_t packNumber, std::int32_t levelNumber, const std::string& word);

private:
    std::int32_t packNumber = 0;
    std::int32_t levelNumber = 0;
    std::string word;
    std::string description;
    std::string saveKey;
    std::string dailyDay;  // empty: a pack level
    State state_ = State::None;
    engine::ConnectionList buttons_;
};

} // namespace game
