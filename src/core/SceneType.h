#pragma once
#include "core/EnumNames.h"

namespace game {

// The first scene of every run, registered under this name beside the SceneType scenes.
inline constexpr const char* kStartupSceneName = "StartupScene";

// The scenes; a scene is loaded by its member's name.
enum class SceneType { None = 0, CheatScene = 1, MainMenuScene = 2, GameScene = 3, MapScene = 4, SettingsScene = 5 };

template <>
struct EnumInfo<SceneType> {
    static constexpr std::array<std::pair<std::string_view, SceneType>, 6> members{{
        {"None", SceneType::None},
        {"CheatScene", SceneType::CheatScene},
        {"MainMenuScene", SceneType::MainMenuScene},
        {"GameScene", SceneType::GameScene},
        {"MapScene", SceneType::MapScene},
        {"SettingsScene", SceneType::SettingsScene},
    }};
};

} // namespace game
