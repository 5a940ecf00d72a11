#include "settings/MusicDirector.h"

#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/node/Node.h"
#include "engine/platform/AppLifecycle.h"
#include "settings/SoundConfig.h"
#include "settings/SoundsManager.h"

#include <algorithm>

namespace game {

MusicDirector* MusicDirector::Instance() {
    SoundsManager* sounds = SoundsManager::Instance();
    return sounds ? sounds->node().getComponent<MusicDirector>() : nullptr;
}

void MusicDirector::Request(MusicMood mood) {
    if (MusicDirector* d = Instance()) d->Play(mood);
}

void MusicDirector::awake() {
    appPause_ = engine::AppLifecycle::ApplicationPause().connect([](bool paused) {
        SoundsManager* sounds = SoundsManager::Instance();
        if (!sounds) return;
        if (paused) sounds->PauseMusic();
        else sounds->ResumeMusic();
    });
}

const std::vector<engine::AudioClipPtr>& MusicDirector::Tracks(MusicMood mood) {
    // Each list is read when first asked for: decoding a track takes a while.
    if (mood == MusicMood::Play) {
        LoadPlayTracks();
        if (!playTracks.empty()) return playTracks;
        // A level without tracks of its own plays the menus' music.
    }
    if (!calmLoaded_ && calmTracks.empty())
        if (auto c = SoundConfig::Load(SoundNames::kMusic)) calmTracks = c->audioClips;
    calmLoaded_ = true;
    return calmTracks;
}

void MusicDirector::LoadPlayTracks() {
    if (!playLoaded_ && playTracks.empty())
        if (auto c = SoundConfig::Load(SoundNames::kMusicPlay)) playTracks = c->audioClips;
    playLoaded_ = true;
}

bool MusicDirector::TracksReady(MusicMood mood) {
    // A list set by hand or read before is at hand; a catalogue one is decoded off the main thread.
    auto ready = [](bool read, const char* name) {
        if (read || SoundConfig::Ready(name)) return true;
        SoundConfig::Prefetch(name);
        return false;
    };
    if (mood == MusicMood::Play) {
        if (!ready(playLoaded_ || !playTracks.empty(), SoundNames::kMusicPlay)) return false;
        LoadPlayTracks();
        if (!playTracks.empty()) return true;
    }
    return ready(calmLoaded_ || !calmTracks.empty(), SoundNames::kMusic);
}

void MusicDirector::Play(MusicMood mood) {
    SoundsManager* sounds = SoundsManager::Instance();
    engine::AudioSource* music = sounds ? sounds->GetMusicSource() : nullptr;
    if (!music) return;
    if (!TracksReady(mood)) {
        // update() comes back to it once decoded; what plays now plays on meanwhile.
        waiting_ = true;
        requested_ = mood;
        return;
    }
    waiting_ = false;
    // Tracks play once each and the director starts the next.
    music->setLoop(false);
    const bool moodChanged = !hasMood_ || mood != mood_;
    mood_ = mood;
    hasMood_ = true;
    const auto& tracks = Tracks(mood);
    const bool sounding = music->clip() && (music->isPlaying() || music->isPaused());
    if (sounding && std::find(tracks.begin(), tracks.end(), music->clip()) != tracks.end()) {
        // This track suits the new scene too: it goes on (back up if it was fading out).
        switching_ = false;
        target_ = 1.0f;
        return;
    }
    if (sounding && moodChanged) {
        switching_ = true;
        target_ = 0.0f;
        return;
    }
    if (!sounding) StartNextTrack();
}

void MusicDirector::StartNextTrack() {
    SoundsManager* sounds = SoundsManager::Instance();
    if (!sounds) return;
    switching_ = false;
    level_ = 0.0f;
    target_ = 1.0f;
    Apply();
    sounds->PlayRandomMusic(Tracks(mood_), true);
}

void MusicDirector::Apply() {
    SoundsManager* sounds = SoundsManager::Instance();
    if (engine::AudioSource* music = sounds ? sounds->GetMusicSource() : nullptr) music->setVolume(level_);
}

void MusicDirector::update() {
    SoundsManager* sounds = SoundsManager::Instance();
    engine::AudioSource* music = sounds ? sounds->GetMusicSource() : nullptr;
    if (music && waiting_ && TracksReady(requested_)) Play(requested_);
    if (!music || !hasMood_ || !sounds->MusicEnabled() || engine::AppLifecycle::paused()) return;
    if (music->isPaused()) return;  // a rewarded video: the fade waits with the track
    const float step = fadeSeconds > 0 ? engine::time().unscaledDeltaTime() / fadeSeconds : 1.0f;
    if (level_ < target_) level_ = std::min(target_, level_ + step);
    else if (level_ > target_) level_ = std::max(target_, level_ - step);
    Apply();
    if (switching_ && level_ <= 0.0f) {
        StartNextTrack();
        return;
    }
    // A track that has played to its end (or was never started) hands over to the next.
    if (!music->isPlaying()) StartNextTrack();
}

} // namespace game
