#pragma once
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// A range of floats, both ends included.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

// The clips of one sound. Configs are the data assets of the packaged "sounds" folder: the
// catalogue "sounds/sounds.json" names each sound and its files, for example
//   "word_found": { "audioClips": ["word_found.wav"], "randomizePitch": false, "volume": 0.9 }
// A clip file that cannot be read is left out of audioClips (with its error line).
struct SoundConfig {
    static constexpr const char* kCatalogue = "sounds/sounds.json";

    std::vector<engine::AudioClipPtr> audioClips;  // may be empty
    bool _randomizePitch = false;

    bool RandomizePitch() const { return _randomizePitch; }

    // The sound of this name from the packaged catalogue, loaded once and shared; null with an
    // error line when the catalogue or the name is missing.
    static std::shared_ptr<const SoundConfig> Load(const std::string& name);
    // Starts decoding the clip files of this sound off the main thread, so that a Load once
    // Ready does no decoding in a frame (a music track takes tens of milliseconds).
    static void Prefetch(const std::string& name);
    // Load would return at once: loaded before, or every clip file decoded (or failed).
    static bool Ready(const std::string& name);
    // Forgets loaded configs and clips (tests that change the packaged folder).
    static void ClearCache();
};

// A SoundConfig with the volume its effect is played at.
struct ImprovedSoundConfig : SoundConfig {
    float volume = 1.0f;

    static std::shared_ptr<const ImprovedSoundConfig> Load(const std::string& name);
};

// The names of the game's sounds in the catalogue.
namespace SoundNames {
inline constexpr const char* kLetterTap = "letter_tap";
inline constexpr const char* kLetterReturn = "letter_return";
inline constexpr const char* kWordFound = "word_found";
inline constexpr const char* kWordWrong = "word_wrong";
inline constexpr const char* kExtraWord = "extra_word";
inline constexpr const char* kHint = "hint";
inline constexpr const char* kStar = "star";
inline constexpr const char* kLevelComplete = "level_complete";
inline constexpr const char* kButtonClick = "button_click";
inline constexpr const char* kPopupOpen = "popup_open";
inline constexpr const char* kPopupClose = "popup_close";
inline constexpr const char* kShuffle = "shuffle";
inline constexpr const char* kMusic = "music";          // the menus' and the map's tracks
inline constexpr const char* kMusicPlay = "music_play";  // the levels' tracks
} // namespace SoundNames

} // namespace game
