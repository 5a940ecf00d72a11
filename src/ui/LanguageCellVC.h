#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <string>

namespace engine {
class Image;
class Label;
class Node;
} // namespace engine

namespace game {

// One language of the language chooser: its flag, its name and a check mark when selected.
// Tapping a cell that is not selected selects it; tapping the selected one does nothing.
class LanguageCellVC : public engine::Behaviour {
public:
    engine::WeakRef<engine::Image> bgImage;
    engine::WeakRef<engine::Image> langImage;
    engine::WeakRef<engine::Label> languageLabel;
    engine::WeakRef<engine::Node> checkMark;
    engine::Color deselectedColor = engine::Color::rgba8(255, 246, 232);
    engine::Color deselectedColorLabel = engine::Color::rgba8(92, 58, 34);
    engine::Color selectedColor = engine::Color::rgba8(255, 166, 72);
    engine::Color selectedColorLabel = engine::Color::rgba8(255, 255, 255);

    // Raised when the cell becomes selected (not when it is set up selected before anyone
    // listens); the cell is alive during the call.
    engine::Signal<LanguageCellVC*> DidChangeStateToSelect;

    // The cell template, built under `parent`.
    static engine::Node& BuildPrefab(engine::Node& parent);

    void Setup(const std::string& languageSprite, const std::string& languageName, bool selected);
    void SetState(bool selected);
    bool Selected() const { return selected; }
    void CellTapped();

protected:
    // Binds the cell's button to CellTapped when the cell first becomes active.
    void awake() override;

private:
    bool selected = false;
    engine::ScopedConnection tap_;
};

} // namespace game
