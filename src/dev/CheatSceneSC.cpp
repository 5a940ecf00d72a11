/*
 * Polls the three stages in update() and opens a popup on any that is empty and past its reopen
 * time; the popup's hide callback then sets the next time, which closes the loop.
 */
#include "dev/CheatSceneSC.h"

#include "dev/GalleryPopupVC.h"
#include "engine/node/Node.h"
#include "engine/World.h"
#include "ui/PopupPopAnimator.h"
#include "ui/PopupsController.h"

namespace game {

void CheatSceneSC::update() {
    const float now = engine::time().time();
    for (Stage& s : stages) {
        PopupsController* c = s.popups.get();
        if (!c || c->HasActivePopup() || now < s.reopenAt) continue;
        open(s);
    }
}

void CheatSceneSC::open(Stage& stage) {
    GalleryPopupVC* p = stage.popups->Create<GalleryPopupVC>();
    if (!p) return;
    engine::WeakRef<CheatSceneSC> self(this);
    Stage* slot = &stage;  // stages live as long as this behaviour
    p->Setup(stage.title, [self, slot] {
        // The slot lies inside this behaviour, so it may be written only while self is alive.
        if (self) slot->reopenAt = engine::time().time() + self->reopenDelay;
    });
    if (auto* bubble = p->node().getComponent<PopupPopAnimator>(); bubble && stage.pointAt) {
        engine::Rect r = stage.pointAt->worldRect();
        bubble->SetTargetWorldPosition({r.center().x, r.yMax()});
    }
    p->ScheduleAutohideAfter(autohideAfter);
    p->Show();
}

} // namespace game
