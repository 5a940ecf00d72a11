#pragma once
#include "engine/node/Node.h"

#include <string>
#include <typeinfo>

namespace engine {

// A prefab builder that knows the class of the component it builds, so a registry can pick the
// template of a wanted class without building the others. `Self` is the registry's own
// template class (it derives from TypedPrefab<Self>), so lists meant for different registries
// never mix.
template <typename Self>
class TypedPrefab {
public:
    template <typename Built>
    static Self Of(Prefab build) {
        Self t;
        TypedPrefab& base = t;
        base.build_ = std::move(build);
        base.throwBuilt_ = [] { throw static_cast<Built*>(nullptr); };
        base.name_ = typeid(Built).name();
        return t;
    }

    // The built component is a T (or derives from T). Asked without building anything: a catch
    // clause matches a thrown pointer against every public base, which is exactly "is a".
    template <typename T>
    bool Is() const {
        if (!throwBuilt_) return false;
        try {
            throwBuilt_();
        } catch (T*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    // The first template that builds a T, searching the lists in order; null when none does.
    // Valid while the lists are unchanged.
    template <typename T, typename... Lists>
    static const Self* FirstOf(const Lists&... lists) {
        const Self* found = nullptr;
        auto search = [&found](const auto& list) {
            for (const Self& t : list)
                if (t.template Is<T>()) {
                    found = &t;
                    return true;
                }
            return false;
        };
        (search(lists) || ...);
        return found;
    }

    Node& Build(Node& parent) const { return build_(parent); }
    explicit operator bool() const { return static_cast<bool>(build_); }
    // The built class's name as the compiler spells it, for logs.
    const std::string& TypeName() const { return name_; }

private:
    Prefab build_;
    void (*throwBuilt_)() = nullptr;
    std::string name_;
};

} // namespace engine
