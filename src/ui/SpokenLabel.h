#pragma once
#include <functional>
#include <initializer_list>
#include <string>

namespace engine {
class Node;
}

namespace game {

// The words a screen reader says for a control that shows no text of its own (an icon button),
// kept on its engine::Focusable. Looked up when asked, so they follow the language.
namespace SpokenLabel {

// The localized text of `key`.
void Set(engine::Node& control, std::string key);
// Made when asked: a count, a state.
void Set(engine::Node& control, std::function<std::string()> label);
// Left out of keyboard focus: a control that only mirrors the one around it (a row's switch).
void Skip(engine::Node& control);
// The localized text of `key` with {0}, {1}, ... replaced by `values`.
std::string Format(const std::string& key, std::initializer_list<std::string> values);

} // namespace SpokenLabel
} // namespace game
