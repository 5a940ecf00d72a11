#pragma once
#include "engine/core/Object.h"

#include <functional>
#include <utility>

namespace engine {

// The one way to hand a callback to something that may outlive the callback's object: the
// result calls `f` on `target` only while `target` lives, and does nothing after its death.
//
//   buttons_ += button.onClick.connect(engine::bindWeak(this, &PausePopupVC::Close));
//   engine::bindWeak(this, [](PausePopupVC& self, int level) { ... })
//
// `f` is a member function of T, or any callable taking a T& first; `bound` values come
// before the call's own arguments. The result returns nothing. It may be made and copied on any
// thread; it must be called on the main thread (the liveness check reads the object table).
template <typename T, typename F, typename... Bound>
auto bindWeak(T* target, F f, Bound... bound) {
    return [ref = WeakRef<T>(target), f = std::move(f), ... bound = std::move(bound)](auto&&... args) mutable {
        if (T* self = ref.get()) std::invoke(f, *self, bound..., std::forward<decltype(args)>(args)...);
    };
}

} // namespace engine
