/*
 * Holds the one shared Appearance, built on first use with defaults.
 */
#include "engine/render/Appearance.h"

namespace engine {

Appearance& Appearance::current() {
    static Appearance a;
    return a;
}

} // namespace engine
