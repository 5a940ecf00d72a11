/*
 * Keeps one replaceable check behind two static calls; an empty check counts as no legacy data.
 */
#include "settings/LegacyDataSource.h"

namespace game {
namespace {
std::function<bool()>& source() {
    static std::function<bool()> s;
    return s;
}
} // namespace

void LegacyDataSource::Set(std::function<bool()> exists) { source() = std::move(exists); }

bool LegacyDataSource::Exists() { return source() && source()(); }

} // namespace game
