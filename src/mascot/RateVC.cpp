/*
 * Keeps one verdict per word in Prefs and shows either the buttons or the thanks line according to
 * it. A setup call picks the save key, the key decides the state, and a tap stores the verdict,
 * switches the state and then emits one of two shared signals. Whether dailyDay is empty selects
 * the signal.
 */
#include "mascot/RateVC.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Button.h"
#include "engine/node/Node.h"

namespace game {

engine::Signal<std::int32_t, std::int32_t, const std::string&, const std::string&, bool>& RateVC::WordDescriptionDidRated() {
    static engine::Signal<std::int32_t, std::int32_t, const std::string&, const std::string&, bool> s;
    return s;
}

engine::Signal<const std::string&, const std::string&, const std::string&, bool>& RateVC::DailyWordDescriptionDidRated() {
    static engine::Signal<const std::string&, const std::string&, const std::string&, bool> s;
    return s;
}

std::string RateVC::SaveKeyFor(std::int32_t pack, std::int32_t level, const std::string& w) {
    return std::string(prefsKey) + "_" + std::to_string(pack) + "_" + std::to_string(level) + "_" + w;
}

void RateVC::BindButtons(engine::Button& good, engine::Button& bad) {
    engine::WeakRef<RateVC> self(this);
    buttons_ += good.onClick.connect([self] {
        if (RateVC* r = self.get()) r->RateBtnTapped(true);
    });
    buttons_ += bad.onClick.connect([self] {
        if (RateVC* r = self.get()) r->RateBtnTapped(false);
    });
}

void RateVC::Setup(std::int32_t pack, std::int32_t level, const std::string& w, const std::string& d) {
    packNumber = pack;
    levelNumber = level;
    // Cleared so that a row used earlier for a daily puzzle reports as a pack level again.
    dailyDay.clear();
    word = w;
    description = d;
    saveKey = SaveKeyFor(pack, level, w);
    // A rated word shows its thanks line: otherwise a bubble opened again would offer the
    // buttons a second time, or show nothing.
    SetState(notRated() ? State::Rate : State::Thanks);
}

void RateVC::SetupForDailyPuzzle(const std::string& day, const std::string& w, const std::string& d) {
    // Has to come first: it clears dailyDay and sets a pack key, both replaced below. The state is
    // then worked out again, since the first answer came from the key for pack 0, level 0.
    Setup(0, 0, w, d);
    dailyDay = day;
    saveKey = std::string(prefsKey) + "_daily_" + day + "_" + w;
    SetState(notRated() ? State::Rate : State::Thanks);
}

// A missing entry reads as 0, so both 1 and -1 count as rated. With no key yet, the word counts as
// unrated.
bool RateVC::notRated() const { return saveKey.empty() || engine::Prefs::getInt(saveKey, 0) == 0; }

void RateVC::SetState(State state) {
    state_ = state;
    node().setActive(state != State::None);
    if (engine::Node* n = rateBtnsContainer.get()) n->setActive(state == State::Rate);
    if (engine::Node* n = thanksContainer.get()) n->setActive(state == State::Thanks);
}

void RateVC::RateBtnTapped(bool isGood) {
    if (saveKey.empty()) {
        engine::Log::error("RateVC: rated before Setup; ignored");
        return;
    }
    engine::Prefs::setInt(saveKey, isGood ? 1 : -1);
    engine::Prefs::save();
    // Storing and switching come before the signal, so listeners find the verdict saved and the
    // buttons already hidden.
    SetState(State::Thanks);
    if (!dailyDay.empty()) DailyWordDescriptionDidRated().emit(dailyDay, word, description, isGood);
    else WordDescriptionDidRated().emit(packNumber, levelNumber, word, description, isGood);
}

} // namespace game
