#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <vector>

namespace engine {
class Node;
}

namespace game {

// What a scene wants to hear: the calm music of the menus and the map, or the music of a level.
enum class MusicMood { Calm, Play };

// Picks the music the scenes ask for and plays it on SoundsManager's one music source, so two
// tracks never sound at once. A track the new mood also lists keeps playing; any other fades
// out over fadeSeconds and a track of the new mood fades in. Tracks play once each and the
// next one of the mood follows (never the same twice in a row while another is left), so a long
// session does not hear one loop for an hour. The music pauses while the application is in
// the background; the switch, the rewarded videos and the pause itself stay with SoundsManager.
//
// A mood whose catalogue tracks are not decoded yet is decoded off the main thread and takes
// over when ready (the track playing meanwhile plays on), so no frame stalls on the decoding.
//
// Lives on the sound manager's object (SoundsManager::Create adds it). The fades run on
// unscaled time, so they carry on across a scene change and while the game clock stands.
// Main thread only.
class MusicDirector : public engine::Behaviour {
public:
    float fadeSeconds = 1.2f;
    // The moods' playlists: the catalogue sounds SoundNames::kMusic and kMusicPlay, each read
    // when first asked for unless set; a level without tracks of its own plays the calm ones.
    std::vector<engine::AudioClipPtr> calmTracks;
    std::vector<engine::AudioClipPtr> playTracks;

    // The director of the running sound manager, or null (tests, tools without sound).
    static MusicDirector* Instance();
    // Asks for the music of `mood` (nothing without a director).
    static void Request(MusicMood mood);

    void Play(MusicMood mood);
    MusicMood Mood() const { return mood_; }
    // The playing track's share of its full volume (0 while silent, 1 when faded in).
    float Level() const { return level_; }

protected:
    void awake() override;
    void update() override;

private:
    const std::vector<engine::AudioClipPtr>& Tracks(MusicMood mood);
    // Tracks(mood) would return at once; when not, their decoding is started.
    bool TracksReady(MusicMood mood);
    void LoadPlayTracks();
    void StartNextTrack();
    void Apply();

    MusicMood mood_ = MusicMood::Calm;
    bool hasMood_ = false;
    bool calmLoaded_ = false;
    bool playLoaded_ = false;
    float level_ = 0.0f;
    float target_ = 0.0f;
    bool switching_ = false;  // fading out towards a track of another mood
    bool waiting_ = false;    // `requested_` waits for its tracks to be decoded
    MusicMood requested_ = MusicMood::Calm;
    engine::ScopedConnection appPause_;
};

} // namespace game
