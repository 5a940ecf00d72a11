#pragma once
#include "core/SingletonComponent.h"

namespace game {

// The social network's SDK has no desktop client: an empty singleton that logs in, posts and
// shares nothing, so nothing can rely on it by mistake.
class FacebookManager final : public SingletonComponent<FacebookManager> {};


} // namespace game
