#pragma once
#include "engine/node/Node.h"

#include <string>
#include <typeinfo>

namespace game {

class BaseAC;

// An animation template: a prefab builder plus the animation class it builds, so that
// AnimationsManager::Create<T>() can pick a template without building the others.
class AnimationTemplate {
public:
    template <typename AC>
    static AnimationTemplate Of(engine::Prefab build) {
        AnimationTemplate t;
        t.build_ = std::move(build);
        t.throwAC_ = [] { throw static_cast<AC*>(nullptr); };
        t.name_ = typeid(AC).name();
        return t;
    }

    // The built animation is a T (or derives from T). A catch clause matches a thrown pointer
    // against every public base, which is exactly "is a", without building anything.
    template <typename T>
    bool Is() const {
        if (!throwAC_) return false;
        try {
            throwAC_();
        } catch (T*) {
            return true;
        } catch (...) {
        }
        return false;
    }
    engine::Node& Build(engine::Node& parent) const { return build_(parent); }
    explicit operator bool() const { return static_cast<bool>(build_); }
    const std::string& TypeName() const { return name_; }

private:
    engine::Prefab build_;
    void (*throwAC_)() = nullptr;
    std::string name_;
};

} // namespace game
