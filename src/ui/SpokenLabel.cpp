/*
 * Gives a control its spoken text through its Focusable, adding that component when the control
 * has none. Labels are stored as functions, so the text is looked up at each call.
 */
#include "ui/SpokenLabel.h"

#include "engine/node/Focusable.h"
#include "engine/node/Node.h"
#include "settings/LocalizedText.h"

namespace game::SpokenLabel {
namespace {

engine::Focusable& focusable(engine::Node& control) {
    auto* f = control.getComponent<engine::Focusable>();
    return f ? *f : control.addComponent<engine::Focusable>();
}

} // namespace

void Set(engine::Node& control, std::string key) {
    focusable(control).label = [key = std::move(key)] { return LocalizedText::T(key); };
}

void Set(engine::Node& control, std::function<std::string()> label) { focusable(control).label = std::move(label); }

void Skip(engine::Node& control) { focusable(control).skip = true; }

std::string Format(const std::string& key, std::initializer_list<std::string> values) {
    std::string out = LocalizedText::T(key);
    int i = 0;
    for (const std::string& v : values) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        // Replaces the first occurrence of a mark only; a value whose mark is absent is dropped
        // but still uses up its number. "{0} of {1}" with 3 and 10 gives "3 of 10".
        if (auto at = out.find(mark); at != std::string::npos) out.replace(at, mark.size(), v);
    }
    return out;
}

} // namespace game::SpokenLabel
