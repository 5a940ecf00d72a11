// Sound costs: one device buffer of mixing (it must stay far below the buffer's own 21 ms, on
// the audio thread of a phone), and decoding the packaged sounds at start.
#include "backends/headless/HeadlessBackend.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Files.h"
#include "engine/node/Node.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

// Goes by the running program's real path, so the result does not depend on the working directory:
// /x/bench/audio_bench gives /x/data/sounds. It needs Linux's /proc.
std::string dataDir() {
    // bench/<program> beside data/
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "data" / "sounds").string();
}

// Mixing 1024 frames (one SDL buffer) with `voices` sources playing, pitched and looping.
void BM_MixBuffer(benchmark::State& state) {
    engine::HeadlessBackend backend;
    // The mixer is shared by the whole process, so the output set here outlives this function
    // until the last line replaces it.
    engine::Mixer::shared().setOutput(
        std::make_unique<engine::NullAudioOutput>(engine::NullAudioOutput::Clock::Manual, 48000));
    auto music = engine::AudioClip::load(engine::Files::join(dataDir(), "music_calm.ogg"));
    auto effect = engine::AudioClip::load(engine::Files::join(dataDir(), "word_found.wav"));
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = backend.world().sceneRoot().addChild("s").addComponent<engine::AudioSource>();
        // Only source 0 plays the music, so the argument 1 measures music alone and 11 measures
        // music with ten effects.
        s.setClip(i == 0 ? music : effect);
        // Without looping, short effects would end during the run and later iterations would mix
        // fewer voices.
        s.setLoop(true);
        // Pitches run from 0.95 to 1.04 and repeat every ten sources: i = 5 gives 1.00, i = 10
        // gives 0.95 again.
        s.setPitch(0.95f + 0.01f * static_cast<float>(i % 10));
        s.play();
    }
    // Two floats per frame, 2048 in all; render is told frames, not floats.
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        engine::Mixer::shared().render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    engine::Mixer::shared().setOutput(std::make_unique<engine::NullAudioOutput>());
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(11)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_DecodeMusic(benchmark::State& state) {
    // Read before the loop, so only decoding is timed, not the disk.
    auto bytes = engine::Files::readBytes(engine::Files::join(dataDir(), "music_calm.ogg"));
    if (!bytes) {
        state.SkipWithError("no packaged music");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::AudioClip::decode(*bytes, "music"));
}
BENCHMARK(BM_DecodeMusic)->Unit(benchmark::kMillisecond);

void BM_DecodeEffects(benchmark::State& state) {
    std::vector<std::vector<std::uint8_t>> files;
    for (auto& e : std::filesystem::directory_iterator(dataDir()))
        if (e.path().extension() == ".wav")
            if (auto b = engine::Files::readBytes(e.path().string())) files.push_back(std::move(*b));
    // One iteration decodes the whole set, so the reported time is for all effects together.
    for (auto _ : state)
        for (auto& f : files) benchmark::DoNotOptimize(engine::AudioClip::decode(f, "effect"));
}
BENCHMARK(BM_DecodeEffects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
