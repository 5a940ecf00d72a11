#pragma once
#include "engine/node/TypedPrefab.h"

namespace game {

// An animation template: a prefab builder plus the animation class it builds, so that
// AnimationsManager::Create<T>() can pick a template without building the others.
class AnimationTemplate : public engine::TypedPrefab<AnimationTemplate> {};

} // namespace game
