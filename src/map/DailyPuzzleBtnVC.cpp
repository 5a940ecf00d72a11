/*
 * Fills the daily puzzle button from the state and streak it is given: translated texts, the mark
 * for a new puzzle, the streak badge and the spoken label. Each scene reference may be empty, and
 * its part is then skipped.
 */
#include "map/DailyPuzzleBtnVC.h"

#include "engine/node/Button.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "services/ScreenReader.h"
#include "settings/LocalizedText.h"

#include <string>

namespace game {

void DailyPuzzleBtnVC::Setup(State state, std::int32_t streak, std::function<void()> tapped) {
    state_ = state;
    streak_ = streak;
    const char* stateKey = state == State::New ? "kDailyPuzzleNew" : "kDailyPuzzleSolvedToday";
    if (engine::Label* l = titleLabel.get()) l->setText(LocalizedText::T("kDailyPuzzle"));
    if (engine::Label* l = stateLabel.get()) l->setText(LocalizedText::T(stateKey));
    if (engine::Node* mark = newMark.get()) mark->setActive(state == State::New);
    if (engine::Node* badge = streakBadge.get()) badge->setActive(streak > 0);
    if (engine::Label* l = streakLabel.get()) l->setText(std::to_string(streak));
    if (engine::Button* b = btn.get()) {
        // The flame says nothing to a listener: the streak is spoken in words.
        ScreenReader::SpeakAs(b->node(), [stateKey, streak] {
            std::string label = LocalizedText::T("kDailyPuzzle") + ", " + LocalizedText::T(stateKey);
            if (streak > 0) label += ", " + ScreenReader::Phrase("kDailyPuzzleStreak", {std::to_string(streak)});
            return label;
        });
        // Assigning to tap_ cuts the connection of an earlier Setup, so repeated calls do not add
        // up to several callbacks per tap. An empty `tapped` makes the tap do nothing.
        tap_ = b->onClick.connect([tapped] {
            if (tapped) tapped();
        });
    }
}

} // namespace game
