#pragma once
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/EventHandlers.h"

#include <functional>
#include <memory>

namespace engine {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// Forwards the pointer events of its node to callbacks added at run time (a popup's background
// hands its taps to the popup). It handles every kind, so no event bubbles past its node.
// clone() gives an empty trigger: callbacks belong to whoever added them.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;

    // The returned connection removes the entry; keep it in a ScopedConnection owned by the
    // component whose method the callback calls.
    [[nodiscard]] Connection add(EventTriggerType type, Callback callback);
    std::size_t entryCount(EventTriggerType type) const;

    void OnPointerEnter(PointerEventData& e) override { fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { fire(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { fire(EventTriggerType::EndDrag, e); }

    std::unique_ptr<Component> clone() const override { return std::make_unique<EventTrigger>(); }

private:
    void fire(EventTriggerType type, PointerEventData& e);
    static constexpr int kTypes = 8;
    Signal<PointerEventData&> entries_[kTypes];
};

} // namespace engine
