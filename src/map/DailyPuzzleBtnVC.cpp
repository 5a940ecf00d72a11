#include "map/DailyPuzzleBtnVC.h"

#include "engine/node/Button.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "settings/LocalizedText.h"

#include <string>

namespace game {

void DailyPuzzleBtnVC::Setup(State state, std::int32_t streak, std::function<void()> tapped) {
    state_ = state;
    streak_ = streak;
    if (engine::Label* l = titleLabel.get()) l->setText(LocalizedText::T("kDailyPuzzle"));
    if (engine::Label* l = stateLabel.get()) {
        std::string text = LocalizedText::T(state == State::New ? "kDailyPuzzleNew" : "kDailyPuzzleSolvedToday");
        if (streak > 0) {
            std::string days = LocalizedText::T("kDailyPuzzleStreakShort");
            if (auto at = days.find("{0}"); at != std::string::npos) days.replace(at, 3, std::to_string(streak));
            text += " · " + days;
        }
        l->setText(text);
    }
    if (engine::Node* mark = newMark.get()) mark->setActive(state == State::New);
    if (engine::Button* b = btn.get()) tap_ = b->onClick.connect([tapped] {
        if (tapped) tapped();
    });
}

} // namespace game
