/*
 * One flag drives the whole look: Select and Deselect set it and redraw through the virtual
 * UpdateView, so a subclass can replace the drawing alone. The other setters write straight to
 * their target and skip one that is unset or gone.
 */
#include "ui/CoreTabBarButton.h"

#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"

namespace game::corelib {

void TabBarButton::Select() {
    isSelected = true;
    UpdateView();
}

void TabBarButton::Deselect() {
    isSelected = false;
    UpdateView();
}

void TabBarButton::SetIconSprite(const std::string& iconSprite) {
    if (engine::Image* i = iconImage.get()) i->sprite = iconSprite;
}

void TabBarButton::SetLabelText(const std::string& labelText) {
    if (engine::Label* l = buttonLabel.get()) l->setText(labelText);
}

void TabBarButton::AdjustSafeAreaBy(float saBottom) {
    if (engine::Node* c = contentRectTransform.get()) {
        engine::Vec2 p = c->anchoredPosition();
        // Adds to the current position, so calls accumulate: an inset of 68 moves the content by
        // 34, and a second call by 34 more.
        c->setAnchoredPosition({p.x, p.y + saBottom / 2.0f});
    }
}

void TabBarButton::UpdateView() {
    const float front = isSelected ? 1.0f : 0.5f;
    if (engine::Image* b = backgroundImage.get()) b->color.a = isSelected ? 0.0f : 1.0f;
    if (engine::Image* i = iconImage.get()) i->color.a = front;
    if (engine::Label* l = buttonLabel.get()) l->color.a = front;
}

} // namespace game::corelib
