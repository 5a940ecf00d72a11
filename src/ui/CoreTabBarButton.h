#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <string>

namespace engine {
class Image;
class Label;
class Node;
} // namespace engine

namespace game::corelib {

// A button of the shared library's TabBarController. Selected: background clear, icon and label
// fully opaque; not selected: background opaque, icon and label at half. The tap is the
// engine::Button on the same node. Subclasses may redraw differently (UpdateView) and react to a
// neighbour's selection (OnNeighbourSelected).
class TabBarButton : public engine::Component {
public:
    engine::WeakRef<engine::Image> backgroundImage;
    engine::WeakRef<engine::Image> iconImage;
    engine::WeakRef<engine::Label> buttonLabel;
    engine::WeakRef<engine::Node> contentRectTransform;

    bool IsSelected() const { return isSelected; }
    void Select();
    void Deselect();
    void SetIconSprite(const std::string& iconSprite);
    void SetLabelText(const std::string& labelText);
    // Raises the content by half the bottom inset (the bar grew by the whole inset).
    void AdjustSafeAreaBy(float saBottom);

    virtual void UpdateView();
    // The selected button is the right neighbour of this one (isLeft false: this is its left
    // neighbour) or the left one. Nothing in the base.
    virtual void OnNeighbourSelected(bool isLeft) {}

protected:
    bool isSelected = false;
};

} // namespace game::corelib
