/*
 * Animates node properties and plain floats over time, and runs delayed calls. The factory methods
 * fill a record and pass it to add(), which hands back a handle holding only an id, so each
 * chained setter looks the record up again. Once per frame advance() uses up delays, captures
 * start values, applies the eased value and runs completions. Ending a tween only marks its record
 * dead; the memory goes at the end of advance() or in clear(), because a callback may end the very
 * tween it was called from.
 */
#include "engine/tween/Tween.h"

#include "engine/World.h"
#include "engine/core/MainThread.h"
#include "engine/node/Graphic.h"
#include "engine/node/Node.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

TweenManager& tweens() { return World::current().tweens(); }

// --- handle --------------------------------------------------------------------------------

TweenHandle& TweenHandle::delay(float seconds) {
    // A handle without a manager, or whose tween is over, finds no record, so this setter and the
    // ones below do nothing yet still chain. Negative delays count as 0. Setting a delay on a
    // running tween holds it where it is, since advance() uses up the delay before it adds to
    // elapsed.
    if (auto* d = m_ ? m_->find(id_) : nullptr) d->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::ease(Ease e) {
    if (auto* d = m_ ? m_->find(id_) : nullptr) d->ease = e;
    return *this;
}
TweenHandle& TweenHandle::loops(int count, LoopType type) {
    if (auto* d = m_ ? m_->find(id_) : nullptr) {
        // Any negative count becomes -1, the endless marker, and 0 is raised to 1, so loopsLeft is
        // either -1 or at least 1.
        d->loopsLeft = count < 0 ? -1 : std::max(1, count);
        d->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::from(TweenValue start) {
    if (auto* d = m_ ? m_->find(id_) : nullptr) {
        d->start = start;
        // With hasStart set, the target's current value is never read as the start.
        d->hasStart = true;
    }
    return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto* d = m_ ? m_->find(id_) : nullptr) d->complete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::onUpdate(std::function<void(float)> fn) {
    if (auto* d = m_ ? m_->find(id_) : nullptr) d->update = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::ignoreTimeScale() {
    if (auto* d = m_ ? m_->find(id_) : nullptr) d->unscaled = true;
    return *this;
}
bool TweenHandle::active() const {
    auto* d = m_ ? m_->find(id_) : nullptr;
    // The target is tested as well because a record outlives its node until the next advance()
    // marks it dead.
    return d && !d->dead && d->target;
}
void TweenHandle::kill(TweenEnd end) {
    MainThread::check("TweenHandle::kill");
    auto* d = m_ ? m_->find(id_) : nullptr;
    // The finishing test stops a setter or update callback, run from finish(), from ending the
    // same tween a second time.
    if (!d || d->dead || d->finishing) return;
    if (end == TweenEnd::Finish && d->target) m_->finish(*d);  // `d` stays valid: records are stable
    d->dead = true;
}

// --- manager -------------------------------------------------------------------------------

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager::Data* TweenManager::find(std::uint64_t id) {
    // Handles are mostly used right after creation: search from the back.
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
        if ((*it)->id == id) return it->get();
    // A dead record can stay in the list until advance() frees it; to handles it already counts as
    // gone.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if ((*it)->id == id) return (*it)->dead ? nullptr : it->get();
    return nullptr;
}

TweenHandle TweenManager::add(std::unique_ptr<Data> d) {
    MainThread::check("TweenManager: a new tween");
    d->id = nextId_++;
    // The id is copied out first because the push moves the record away.
    std::uint64_t id = d->id;
    // New tweens made during advance() join afterwards, so the running pass never sees them.
    (advancing_ ? pending_ : tweens_).push_back(std::move(d));
    return TweenHandle(this, id);
}

// No start value is stored here: it is read from the target when the tween first runs, after any
// delay, unless from() supplied one.
TweenHandle TweenManager::to(Node& target, TweenProperty property, TweenValue end, float duration) {
    auto d = std::make_unique<Data>();
    d->target.reset(&target);
    d->targetRaw = &target;
    d->property = property;
    d->end = end;
    d->duration = std::max(0.0f, duration);
    return add(std::move(d));
}

TweenHandle TweenManager::value(Node& owner, float from, float to, float duration,
                                std::function<void(float)> setter) {
    auto d = std::make_unique<Data>();
    d->target.reset(&owner);
    d->targetRaw = &owner;
    d->property = TweenProperty::Value;
    d->start = from;
    // Value tweens have no node property to read a start from, so the start must be given up
    // front.
    d->hasStart = true;
    d->end = to;
    d->duration = std::max(0.0f, duration);
    d->setter = std::move(setter);
    return add(std::move(d));
}

TweenHandle TweenManager::delayedCall(Node& owner, float seconds, std::function<void()> fn) {
    auto d = std::make_unique<Data>();
    d->target.reset(&owner);
    d->targetRaw = &owner;
    d->property = TweenProperty::Value;
    d->hasStart = true;
    // With zero duration the tween completes in the first advance() that uses up the delay, never
    // inside this call, even for 0 seconds. There is no setter, so only the completion has an
    // effect. The zero also keeps it out of the reduceMotion branch.
    d->duration = 0;
    d->delay = std::max(0.0f, seconds);
    d->complete = std::move(fn);
    return add(std::move(d));
}

int TweenManager::kill(const Node& target, TweenEnd end) {
    MainThread::check("TweenManager::kill");
    int n = 0;
    auto killIn = [&](std::vector<std::unique_ptr<Data>>& list) {
        // Only the tweens there at the call: a completion callback that starts a new tween on
        // the same target (a pulse that restarts itself) keeps it.
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            Data* d = list[i].get();  // the list may grow during finish(); the record stays
            // targetRaw is only compared, never dereferenced. The check on the weak reference is
            // still needed: a new node could occupy the address of a destroyed one and would
            // otherwise match its old tweens.
            if (d->dead || d->finishing || d->targetRaw != &target || !d->target) continue;
            ++n;
            if (end == TweenEnd::Finish) finish(*d);
            d->dead = true;
        }
    };
    killIn(tweens_);
    killIn(pending_);
    return n;
}

bool TweenManager::isTweening(const Node& target) const {
    auto has = [&](const std::vector<std::unique_ptr<Data>>& list) {
        return std::any_of(list.begin(), list.end(), [&](const std::unique_ptr<Data>& d) {
            return !d->dead && d->targetRaw == &target && d->target;
        });
    };
    return has(tweens_) || has(pending_);
}

std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (auto& d : tweens_)
        if (!d->dead && d->target) ++n;
    for (auto& d : pending_)
        if (!d->dead && d->target) ++n;
    return n;
}

// No completion runs for the tweens dropped here, and handles to them find nothing afterwards.
void TweenManager::clear() {
    // Swap out first: destroying a callback may destroy what it captured, which may reach
    // back here.
    auto gone = std::move(tweens_);
    auto goneToo = std::move(pending_);
    tweens_.clear();
    pending_.clear();
}

void TweenManager::apply(Data& d, float easedT) {
    Node* n = d.target.get();
    if (!n) return;
    // Playing backwards swaps the ends but not the easing, so the return trip eases from its own
    // beginning. With start 0 and end 10, an eased 0.25 gives 2.5 forwards and 7.5 backwards.
    const TweenValue& a = d.forward ? d.start : d.end;
    const TweenValue& b = d.forward ? d.end : d.start;
    if (d.property == TweenProperty::Value) {
        if (d.setter) d.setter(lerp(a.v[0], b.v[0], easedT));
    } else {
        TweenValue v;
        for (int i = 0; i < 4; ++i) v.v[i] = lerp(a.v[i], b.v[i], easedT);
        write(*n, d.property, v);
    }
    if (d.update) d.update(easedT);
}

void TweenManager::finish(Data& d) {
    if (!d.target || d.finishing) return;
    d.finishing = true;
    if (!d.hasStart && d.property != TweenProperty::Value) {
        // A tween ended during its delay has not captured its start yet, and a yoyo may have to
        // land on it.
        d.start = read(*d.target.get(), d.property);
        d.hasStart = true;
    }
    // Jump to where the last play would end: a yoyo with an even number of plays still to go
    // ends where the current play began.
    if (d.loopType == LoopType::Yoyo && d.loopsLeft > 0 && d.loopsLeft % 2 == 0) d.forward = !d.forward;
    else if (d.loopType != LoopType::Yoyo || d.loopsLeft < 0) d.forward = true;
    // Example: a two-play yoyo ended in its first play has loopsLeft 2, so forward flips to false
    // and progress 1 lands on the start value. Ended in its second play, loopsLeft is 1 and
    // forward is already false, which gives the same place.
    apply(d, 1.0f);  // runs the setter and update callbacks, which may end this tween
    if (d.dead) return;
    auto cb = std::exchange(d.complete, nullptr);
    // Marked dead before the callback runs, so a completion that kills tweens on the same node
    // skips this one, and its handle reads as inactive.
    d.dead = true;
    if (cb) cb();
}

void TweenManager::advance(float dt, float unscaledDt) {
    MainThread::check("TweenManager::advance");
    advancing_ = true;
    // New tweens go to pending_ meanwhile, so tweens_ keeps its length; records never move.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Data& d = *tweens_[i];
        if (d.dead) continue;
        if (!d.target) {
            d.dead = true;  // target gone: vanish without callbacks
            continue;
        }
        float step = d.unscaled ? unscaledDt : dt;
        if (d.delay > 0) {
            d.delay -= step;
            if (d.delay > 0) continue;
            // Time left over from the delay goes into the first play: a delay of 0.5 with steps of
            // 0.3 ends in the second frame at -0.1, so the tween starts 0.1 in.
            step = -d.delay;
            d.delay = 0;
        }
        if (!d.started) {
            d.started = true;
            if (!d.hasStart) {
                // Read as late as possible, so a delayed tween starts from wherever the property
                // stands once the delay is over.
                d.start = read(*d.target.get(), d.property);
                d.hasStart = true;
            }
        }
        d.elapsed += step;
        if (reduceMotion && d.duration > 0) {
            if (d.loopsLeft < 0) {
                // Progress 0 is applied every frame, which holds the tween at the beginning of its
                // current play.
                apply(d, evaluate(d.ease, 0.0f));
                continue;
            }
            // A yoyo of an even count of plays ends where it began.
            if (d.loopType == LoopType::Yoyo && d.loopsLeft % 2 == 0) d.forward = !d.forward;
            d.loopsLeft = 1;
            // One remaining play that is already full makes the loop below apply the final value
            // and complete in this same frame.
            d.elapsed = d.duration;
        }
        // One long frame can cover several plays. With duration 1, elapsed 2.5 and three plays
        // left, two plays are used up and the value is applied once, at 0.5 of the last; the ends
        // of the skipped plays are not applied.
        while (!d.dead) {
            if (d.duration <= 0 || d.elapsed >= d.duration) {
                float over = d.duration > 0 ? d.elapsed - d.duration : 0;
                // A zero duration ends after one application whatever the loop count: elapsed
                // could never fall below it, so an endless tween would spin here forever.
                if (d.loopsLeft == 1 || d.duration <= 0) {
                    apply(d, evaluate(d.ease, 1.0f));
                    // The setter or update callback may have killed the tween or destroyed its
                    // target; the completion is then skipped.
                    if (!d.dead && d.target) {
                        auto cb = std::exchange(d.complete, nullptr);
                        d.dead = true;
                        if (cb) cb();
                    }
                    break;
                }
                if (d.loopsLeft > 0) --d.loopsLeft;
                if (d.loopType == LoopType::Yoyo) d.forward = !d.forward;
                d.elapsed = over;
                continue;
            }
            apply(d, evaluate(d.ease, d.elapsed / d.duration));
            break;
        }
    }
    advancing_ = false;
    // The dead are freed after the lists are whole again: freeing a callback frees what it
    // captured, and that may reach back into this manager.
    std::vector<std::unique_ptr<Data>> gone;
    // The stable partition keeps the survivors in creation order, so tweens writing the same
    // property keep their order and the later one still wins.
    auto alive = std::stable_partition(tweens_.begin(), tweens_.end(), [](const auto& d) { return !d->dead; });
    gone.insert(gone.end(), std::make_move_iterator(alive), std::make_move_iterator(tweens_.end()));
    tweens_.erase(alive, tweens_.end());
    auto batch = std::move(pending_);
    pending_.clear();
    // Tweens started during this pass get their first step in the next advance(). Any killed
    // meanwhile are carried over as dead records and freed then.
    for (auto& d : batch) tweens_.push_back(std::move(d));
}

TweenValue TweenManager::read(Node& n, TweenProperty p) {
    switch (p) {
    case TweenProperty::AnchoredPosition: return n.rectValue().anchoredPosition;
    case TweenProperty::WorldPosition: return n.worldPosition();
    case TweenProperty::LocalScale: return n.rectValue().localScale;
    case TweenProperty::Rotation: return n.rectValue().localRotation;
    case TweenProperty::SizeDelta: return n.rectValue().sizeDelta;
    case TweenProperty::Alpha:
        // The lookup order must match write(), or the start would come from one component and the
        // animation go to another. With neither component present the alpha reads as 1 and writing
        // it does nothing.
        if (auto* g = n.getComponent<CanvasGroup>()) return g->alpha;
        if (auto* g = n.getComponent<Graphic>()) return g->color.a;
        return 1.0f;
    case TweenProperty::Color:
        if (auto* g = n.getComponent<Graphic>()) return g->color;
        return Color{};
    case TweenProperty::Value: return 0.0f;
    }
    return {};
}

void TweenManager::write(Node& n, TweenProperty p, const TweenValue& v) {
    switch (p) {
    case TweenProperty::AnchoredPosition: n.rect().anchoredPosition = v.vec2(); break;
    case TweenProperty::WorldPosition: n.setWorldPosition(v.vec2()); break;
    case TweenProperty::LocalScale: n.rect().localScale = v.vec3(); break;
    case TweenProperty::Rotation: n.rect().localRotation = v.v[0]; break;
    case TweenProperty::SizeDelta: n.rect().sizeDelta = v.vec2(); break;
    case TweenProperty::Alpha:
        if (auto* g = n.getComponent<CanvasGroup>()) g->alpha = v.v[0];
        else if (auto* gr = n.getComponent<Graphic>()) gr->color.a = v.v[0];
        break;
    case TweenProperty::Color:
        if (auto* g = n.getComponent<Graphic>()) g->color = v.color();
        break;
    // Value tweens go through their setter in apply() and have nothing to write on the node.
    case TweenProperty::Value: break;
    }
}

} // namespace engine
