/*
 * Runs the mascot scene once it is built. start() connects the buttons to the Show methods and
 * launches Begin(), which places the rays, waits for the texts and opens the first bubble. The
 * objects are held by weak references that are looked up at the time of use, and a method skips
 * the part whose mascot, popup stack or effects manager is gone.
 */
#include "dev/MascotSceneSC.h"

#include "engine/node/Button.h"
#include "engine/node/Node.h"
#include "engine/World.h"
#include "mascot/AnimationsManager.h"
#include "mascot/CirclesFireWorkAC.h"
#include "mascot/InfoMonsterPopup.h"
#include "mascot/MonsterBtnVC.h"
#include "mascot/RaysAC.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedText.h"
#include "ui/PopupsController.h"

namespace game {
namespace {

// Makes the callback through which a bubble switches the mascot on or off. The reference is weak
// because the callback may outlive the mascot.
std::function<void(bool)> monsterShown(engine::WeakRef<MonsterBtnVC> monster) {
    return [monster](bool shown) {
        if (MonsterBtnVC* m = monster.get()) m->SetActive(shown);
    };
}

} // namespace

void MascotSceneSC::start() {
    if (!LocalizationManager::Instance()) {
        // Opened on its own (--scene): the texts still come in the player's language.
        auto* m = LocalizationManager::CreateObject(node()).getComponent<LocalizationManager>();
        // Initialize() goes on as a routine after start() returns; Begin() waits for it before
        // opening a bubble.
        if (m) m->startRoutine(m->Initialize());
    }
    Connect(joyBtn.get(), &MascotSceneSC::ShowJoy);
    Connect(failBtn.get(), &MascotSceneSC::ShowFail);
    Connect(clueBtn.get(), &MascotSceneSC::ShowDescription);
    Connect(wonderBtn.get(), &MascotSceneSC::ShowWonder);
    Connect(bonusBtn.get(), &MascotSceneSC::ShowBonus);
    Connect(hintBtn.get(), &MascotSceneSC::ShowHint);
    if (MonsterBtnVC* m = monster.get()) {
        m->Setup(animations.get());
        engine::WeakRef<MascotSceneSC> self(this);
        connections_ += m->IHaventBeenTapedForALongTime.connect([self] {
            if (MascotSceneSC* s = self.get())
                if (MonsterBtnVC* mm = s->monster.get()) mm->PlayAnimation(MonsterAC::AnimationType::Idle, {});
        });
        // A tap on the mascot itself does the same as the joy button.
        if (engine::Button* b = m->MonsterButton()) Connect(b, &MascotSceneSC::ShowJoy);
    }
    startRoutine(Begin());
}

// Accepts a null button, so a scene may leave some of them out. The weak reference keeps a click
// from calling a handler on a destroyed controller.
void MascotSceneSC::Connect(engine::Button* b, void (MascotSceneSC::*handler)()) {
    if (!b) return;
    engine::WeakRef<MascotSceneSC> self(this);
    connections_ += b->onClick.connect([self, handler] {
        if (MascotSceneSC* s = self.get()) (s->*handler)();
    });
}

engine::Routine MascotSceneSC::Begin() {
    if (AnimationsManager* a = animations.get())
        if (RaysAC* rays = a->Create<RaysAC>()) {
            if (engine::Node* r = reward.get()) {
                // Just behind the star, in the star's place.
                rays->node().setParent(*r->parent());
                rays->node().rect().anchorMin = r->rectValue().anchorMin;
                rays->node().rect().anchorMax = r->rectValue().anchorMax;
                rays->node().setAnchoredPosition(r->anchoredPosition());
                rays->node().setSiblingIndex(r->siblingIndex());
            }
            rays->Play();
        }
    // The bubble's texts need the localization manager, whether start() created it or it was there
    // before.
    auto ready = LocalizationManager::WaitForInstanceCreatedAndInitialized();
    co_await std::move(ready);
    auto wait = engine::seconds(firstBubbleDelay);
    co_await wait;
    ShowDescription();
}

void MascotSceneSC::ShowDescription() {
    PopupsController* popups = monsterPopups.get();
    if (!popups) return;
    const std::string description = LocalizedText::T("kMascotSampleDescription");
    // No autohide time is passed here, unlike for the wonder and bonus bubbles.
    InfoMonsterPopup* p = InfoMonsterPopup::CreateInfoMonsterPopup(*popups, description, InfoMonsterPopup::Emotion::None, monsterShown(monster));
    if (!p) return;
    p->SetupRateVC(1, 1, LocalizedText::T("kMascotSampleWord"), description);
    p->Show();
}

// The mascot and the circles are independent: without a mascot the circles still burst at the
// reward, and the other way round.
void MascotSceneSC::ShowJoy() {
    if (MonsterBtnVC* m = monster.get()) m->PlayAnimation(MonsterAC::AnimationType::Good, {});
    AnimationsManager* a = animations.get();
    engine::Node* at = reward.get();
    if (!a || !at) return;
    if (CirclesFireWorkAC* c = a->Create<CirclesFireWorkAC>()) {
        c->Setup(*at, {320, 320});
        c->Play();
    }
}

void MascotSceneSC::ShowFail() {
    if (MonsterBtnVC* m = monster.get()) m->PlayAnimation(MonsterAC::AnimationType::Fail, {});
}

void MascotSceneSC::ShowWonder() {
    PopupsController* popups = monsterPopups.get();
    if (!popups) return;
    // This passes the key itself, where ShowDescription() passes text it has already looked up.
    if (InfoMonsterPopup* p = InfoMonsterPopup::CreateInfoMonsterPopup(*popups, "kWordAlreadyGuessed", InfoMonsterPopup::Emotion::Wonder,
                                                                      monsterShown(monster), autoHidePopupsTime))
        p->Show();
}

void MascotSceneSC::ShowBonus() {
    PopupsController* popups = monsterPopups.get();
    if (!popups) return;
    if (InfoMonsterPopup* p = InfoMonsterPopup::CreateInfoMonsterPopup(*popups, "kWordNotInTask", InfoMonsterPopup::Emotion::Smile,
                                                                      monsterShown(monster), autoHidePopupsTime))
        p->Show(InfoMonsterPopup::Animation::Circles, {});
}

void MascotSceneSC::ShowHint() {
    AnimationsManager* a = animations.get();
    MonsterBtnVC* m = monster.get();
    if (a && m) a->TapMeHintAnimation(m->node());
}

} // namespace game
