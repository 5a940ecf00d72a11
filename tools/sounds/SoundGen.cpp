// lb_soundgen: synthesises the game's sound effects and its music loops.
//
//   lb_soundgen --effects DIR [--track calm|meadow|focus FILE.wav]... [--music FILE.wav]
//
// Effects are written as mono 16-bit WAV files named after the sound (DIR/word_found.wav, ...);
// each music piece as one stereo 16-bit WAV (--music is the calm one), which the build encodes
// to Ogg Vorbis. Everything is
// deterministic: the same source makes the same bytes.
//
// The palette is soft and round on purpose (a phone speaker, played for hours): struck bars
// and bells built from a few partials with their own decays, short filtered noise for
// flicks and air, every note shaped by an envelope that starts and ends at zero.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

double hz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }
double db(double decibels) { return std::pow(10.0, decibels / 20.0); }
std::size_t frames(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

// Raised-cosine ramp 0..1 over [0, len].
double ramp(double t, double len) {
    if (t <= 0) return 0;
    if (t >= len) return 1;
    return 0.5 - 0.5 * std::cos(kPi * t / len);
}

struct Rng {
    std::uint64_t s = 0x9E3779B97F4A7C15ull;
    double next() {  // -1..1
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<double>(s >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }
    double unit() { return 0.5 * (next() + 1.0); }
};

// RBJ biquad, used as band-pass and low-pass.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    static Biquad lowPass(double f, double q) {
        double w = kTwoPi * f / kRate, c = std::cos(w), a = std::sin(w) / (2 * q), n = 1 + a;
        return {(1 - c) / 2 / n, (1 - c) / n, (1 - c) / 2 / n, -2 * c / n, (1 - a) / n};
    }
    static Biquad bandPass(double f, double q) {
        double w = kTwoPi * f / kRate, c = std::cos(w), a = std::sin(w) / (2 * q), n = 1 + a;
        return {a / n, 0, -a / n, -2 * c / n, (1 - a) / n};
    }
    double run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

struct OnePole {
    double a = 0, y = 0;
    explicit OnePole(double cutoff) : a(std::exp(-kTwoPi * cutoff / kRate)) {}
    double low(double x) { return y = (1 - a) * x + a * y; }
};

// --- effects: mono buffers -----------------------------------------------------------------

using Mono = std::vector<double>;

struct Partial {
    double ratio;  // of the fundamental
    double amp;
    double decay;  // seconds to fall to 1/e
};

// A struck tone: each partial rings down on its own; a few milliseconds of attack keep the
// onset soft, and `glide` bends the pitch from `glide` times the frequency down to it.
void strike(Mono& out, double at, double freq, double amp, const std::vector<Partial>& partials,
            double attack = 0.002, double glide = 1.0, double glideTime = 0.03, double vibrato = 0.0) {
    double longest = 0;
    for (auto& p : partials) longest = std::max(longest, p.decay);
    const std::size_t start = frames(at), n = frames(longest * 7.0 + attack);
    if (out.size() < start + n) out.resize(start + n, 0.0);
    for (auto& p : partials) {
        double phase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kRate;
            double bend = 1.0 + (glide - 1.0) * std::exp(-t / glideTime);
            double vib = 1.0 + vibrato * std::sin(kTwoPi * 5.0 * t) * ramp(t, 0.25);
            phase += kTwoPi * freq * p.ratio * bend * vib / kRate;
            if (freq * p.ratio * bend > kRate * 0.45) break;  // nothing above Nyquist
            double env = ramp(t, attack) * std::exp(-t / p.decay);
            out[start + i] += amp * p.amp * env * std::sin(phase);
        }
    }
}

// A pitch sweep from f0 to f1 (exponential) under an attack/decay envelope.
void sweep(Mono& out, double at, double f0, double f1, double length, double amp, double attack,
           double second = 0.0) {
    const std::size_t start = frames(at), n = frames(length);
    if (out.size() < start + n) out.resize(start + n, 0.0);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate, u = t / length;
        double f = f0 * std::pow(f1 / f0, u);
        phase += kTwoPi * f / kRate;
        double env = ramp(t, attack) * std::pow(1.0 - u, 2.0);
        out[start + i] += amp * env * (std::sin(phase) + second * std::sin(2 * phase));
    }
}

// Band-passed noise under an attack and an exponential decay.
void noiseBurst(Mono& out, Rng& rng, double at, double centre, double q, double attack, double decay, double amp) {
    const std::size_t start = frames(at), n = frames(attack + decay * 6);
    if (out.size() < start + n) out.resize(start + n, 0.0);
    Biquad bp = Biquad::bandPass(centre, q);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = ramp(t, attack) * std::exp(-std::max(0.0, t - attack) / decay);
        out[start + i] += amp * env * bp.run(rng.next());
    }
}

// Band-passed noise that swells and fades (air under a sparkle).
void noiseSwell(Mono& out, Rng& rng, double at, double length, double centre, double q, double amp) {
    const std::size_t start = frames(at), n = frames(length);
    if (out.size() < start + n) out.resize(start + n, 0.0);
    Biquad bp = Biquad::bandPass(centre, q);
    for (std::size_t i = 0; i < n; ++i) {
        double u = static_cast<double>(i) / static_cast<double>(n);
        double env = std::sin(kPi * u) * std::sin(kPi * u) * (1.0 - 0.5 * u);
        out[start + i] += amp * env * bp.run(rng.next());
    }
}

// Low-pass, take off DC, fade the last milliseconds to silence and set the peak level.
void finish(Mono& x, double peakDb, double cutoff = 9000.0) {
    Biquad lp = Biquad::lowPass(cutoff, 0.707);
    for (double& v : x) v = lp.run(v);
    double mean = 0;
    for (double v : x) mean += v;
    mean /= static_cast<double>(x.size());
    for (double& v : x) v -= mean;
    // Trim the tail below -50 dB, then fade out the last few milliseconds.
    double peak = 0;
    for (double v : x) peak = std::max(peak, std::fabs(v));
    std::size_t end = x.size();
    while (end > 1 && std::fabs(x[end - 1]) < peak * db(-50)) --end;
    x.resize(std::max<std::size_t>(end, frames(0.02)), 0.0);
    const std::size_t fade = std::min(x.size() / 4, frames(0.03));
    for (std::size_t i = 0; i < fade; ++i) x[x.size() - 1 - i] *= ramp(static_cast<double>(i), static_cast<double>(fade));
    x.front() = 0;
    const double gain = peak > 0 ? db(peakDb) / peak : 0;
    for (double& v : x) v *= gain;
}

bool writeWav(const std::string& path, int channels, const std::vector<double>& interleaved) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "lb_soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    auto put32 = [&](std::uint32_t v) {
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto put16 = [&](std::uint16_t v) {
        unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(16);
    put16(1);
    put16(static_cast<std::uint16_t>(channels));
    put32(kRate);
    put32(static_cast<std::uint32_t>(kRate * channels * 2));
    put16(static_cast<std::uint16_t>(channels * 2));
    put16(16);
    std::fwrite("data", 1, 4, f);
    put32(dataBytes);
    for (double v : interleaved) {
        long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    bool ok = std::fclose(f) == 0;
    if (!ok) std::fprintf(stderr, "lb_soundgen: cannot write %s\n", path.c_str());
    return ok;
}

// Timbres.
const std::vector<Partial> kMarimba = {{1.0, 1.0, 0.09}, {3.93, 0.22, 0.025}, {9.2, 0.05, 0.008}};
const std::vector<Partial> kSoftBar = {{1.0, 1.0, 0.07}, {3.0, 0.10, 0.02}};
const std::vector<Partial> kChime = {{1.0, 1.0, 0.28}, {2.0, 0.30, 0.15}, {3.0, 0.10, 0.08}, {4.2, 0.06, 0.04}};
const std::vector<Partial> kBell = {{1.0, 1.0, 0.36}, {2.76, 0.35, 0.14}, {5.4, 0.12, 0.05}, {2.0, 0.15, 0.22}};
const std::vector<Partial> kSparkle = {{1.0, 1.0, 0.16}, {2.0, 0.2, 0.08}, {3.0, 0.08, 0.04}};
const std::vector<Partial> kBoop = {{1.0, 1.0, 0.09}, {2.0, 0.25, 0.05}, {3.0, 0.08, 0.03}};

Mono letterTap() {
    Mono x;
    Rng rng;
    strike(x, 0, hz(79), 1.0, kMarimba, 0.0015);           // G5
    noiseBurst(x, rng, 0, 2500, 0.8, 0.0005, 0.004, 0.25);  // the stick's touch
    finish(x, -9);
    return x;
}

Mono letterReturn() {
    Mono x;
    strike(x, 0, hz(72), 1.0, kSoftBar, 0.002, 1.12, 0.04);  // C5, falling into place
    finish(x, -11, 6000);
    return x;
}

Mono wordFound() {
    Mono x;
    const double notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int i = 0; i < 4; ++i) strike(x, i * 0.065, hz(notes[i]), i == 3 ? 0.8 : 1.0, kChime, 0.003);
    finish(x, -6);
    return x;
}

Mono wordWrong() {
    Mono x;
    strike(x, 0.00, hz(64), 1.0, kBoop, 0.006, 1.04, 0.05);  // E4
    strike(x, 0.13, hz(60), 1.0, kBoop, 0.006, 1.04, 0.05);  // C4
    finish(x, -9, 2500);
    return x;
}

Mono extraWord() {
    Mono x;
    Rng rng;
    const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) strike(x, i * 0.045, hz(notes[i]), 1.0 - 0.12 * i, kSparkle, 0.002);
    noiseSwell(x, rng, 0.0, 0.5, 7000, 1.2, 0.05);
    finish(x, -8, 11000);
    return x;
}

Mono hint() {
    Mono x;
    Rng rng;
    const double run[] = {72, 74, 76, 79, 81, 84, 86, 88, 91};  // C major pentatonic, upward
    for (int i = 0; i < 9; ++i) strike(x, i * 0.04, hz(run[i]), 0.55 + 0.05 * i, kSparkle, 0.003);
    noiseSwell(x, rng, 0.0, 0.6, 5000, 0.9, 0.08);
    finish(x, -8, 10000);
    return x;
}

Mono star() {
    Mono x;
    strike(x, 0.00, hz(88), 1.0, kBell, 0.002, 1.0, 0.03, 0.002);   // E6
    strike(x, 0.05, hz(95), 0.55, kBell, 0.002, 1.0, 0.03, 0.002);  // B6
    finish(x, -6, 11000);
    return x;
}

Mono levelComplete() {
    Mono x;
    const double arp[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) strike(x, i * 0.11, hz(arp[i]), 0.9, kChime, 0.003);
    // The held chord: soft, slowly fading tones with a little shimmer on top.
    const double chord[] = {60, 64, 67, 72, 76};
    const std::vector<Partial> held = {{1.0, 1.0, 0.45}, {2.0, 0.25, 0.25}, {3.0, 0.08, 0.15}};
    for (double n : chord) strike(x, 0.45, hz(n), 0.45, held, 0.03, 1.0, 0.03, 0.0015);
    strike(x, 0.47, hz(91), 0.5, kBell, 0.002);  // G6
    strike(x, 0.62, hz(96), 0.35, kBell, 0.002);  // C7
    finish(x, -4, 10000);
    return x;
}

Mono buttonClick() {
    Mono x;
    Rng rng;
    sweep(x, 0, 1500, 750, 0.045, 1.0, 0.001);
    noiseBurst(x, rng, 0, 3000, 1.0, 0.0003, 0.002, 0.2);
    finish(x, -11, 8000);
    return x;
}

Mono popupOpen() {
    Mono x;
    Rng rng;
    sweep(x, 0, 380, 820, 0.2, 1.0, 0.012, 0.15);
    noiseSwell(x, rng, 0.0, 0.22, 1800, 0.9, 0.18);
    finish(x, -11, 7000);
    return x;
}

Mono popupClose() {
    Mono x;
    Rng rng;
    sweep(x, 0, 760, 340, 0.18, 1.0, 0.008, 0.15);
    noiseSwell(x, rng, 0.0, 0.18, 1400, 0.9, 0.15);
    finish(x, -12, 7000);
    return x;
}

Mono shuffle() {
    Mono x;
    Rng rng;
    const double at[] = {0.0, 0.065, 0.14, 0.225, 0.3, 0.37};
    for (int i = 0; i < 6; ++i) {
        noiseBurst(x, rng, at[i], 2600 + 500 * (i % 3), 1.4, 0.002, 0.018, 1.0 - 0.08 * i);
        strike(x, at[i], hz(83 + (i % 2) * 3), 0.12, kSoftBar, 0.001);
    }
    finish(x, -10, 9000);
    return x;
}

// --- music: seamless stereo loops ------------------------------------------------------------
//
// Each piece is 16 bars: at 64 beats a minute exactly 60 seconds. Every note is written round
// the loop (a tail that runs past the end lands at the start), and the filter and the reverb run
// twice round it so their state at the start is the state at the end: the loop has no seam.
// The pieces share their instruments and differ in key, tempo, harmony, figure and tune, so
// the menus and the levels can take turns without one loop playing for an hour.

struct Stereo {
    std::vector<double> l, r;
    std::size_t n;
    explicit Stereo(std::size_t frames) : l(frames, 0.0), r(frames, 0.0), n(frames) {}
};

// Constant-power pan, -1 (left) to 1 (right).
struct Pan {
    double l, r;
    explicit Pan(double pan) : l(std::cos((pan + 1) * kPi / 4)), r(std::sin((pan + 1) * kPi / 4)) {}
};

// A sustained tone: attack, hold, release, with partials and a slow vibrato.
void tone(Stereo& s, double at, double length, double freq, double amp, double attack, double release,
          const std::vector<Partial>& partials, double pan, double vibrato = 0.0, double decay = 1e9) {
    const std::size_t start = frames(at), n = frames(length + release);
    const Pan g(pan);
    std::vector<double> phase(partials.size(), 0.0), level(partials.size()), fall(partials.size());
    for (std::size_t k = 0; k < partials.size(); ++k) {
        level[k] = amp * partials[k].amp;
        fall[k] = std::exp(-1.0 / (kRate * partials[k].decay * 10.0)) * std::exp(-1.0 / (kRate * decay));
    }
    // Without vibrato each partial is a rotating phasor: one multiply a sample, no sin().
    std::vector<double> re(partials.size(), 1.0), im(partials.size(), 0.0), cr(partials.size()), ci(partials.size());
    for (std::size_t k = 0; k < partials.size(); ++k) {
        cr[k] = std::cos(kTwoPi * freq * partials[k].ratio / kRate);
        ci[k] = std::sin(kTwoPi * freq * partials[k].ratio / kRate);
    }
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = ramp(t, attack) * (t < length ? 1.0 : 1.0 - ramp(t - length, release));
        double v = 0;
        if (vibrato > 0) {
            double vib = 1.0 + vibrato * std::sin(kTwoPi * 4.6 * t) * ramp(t - 0.3, 0.6);
            for (std::size_t k = 0; k < partials.size(); ++k) {
                phase[k] += kTwoPi * freq * partials[k].ratio * vib / kRate;
                v += level[k] * std::sin(phase[k]);
                level[k] *= fall[k];
            }
        } else {
            for (std::size_t k = 0; k < partials.size(); ++k) {
                double nr = re[k] * cr[k] - im[k] * ci[k];
                im[k] = re[k] * ci[k] + im[k] * cr[k];
                re[k] = nr;
                v += level[k] * im[k];
                level[k] *= fall[k];
            }
        }
        std::size_t j = (start + i) % s.n;
        s.l[j] += v * env * g.l;
        s.r[j] += v * env * g.r;
    }
}

// A plucked tine (kalimba-like): a round fundamental with a brief bright "tink".
void pluck(Stereo& s, double at, double freq, double amp, double pan) {
    const std::size_t start = frames(at), n = frames(3.5);
    const Pan g(pan);
    const double ratios[3] = {1.0, 3.0, 5.95}, levels[3] = {1.0, 0.12, 0.06}, decays[3] = {0.6, 0.15, 0.02};
    double re[3], im[3], cr[3], ci[3], level[3], fall[3];
    for (int k = 0; k < 3; ++k) {
        re[k] = 1.0;
        im[k] = 0.0;
        cr[k] = std::cos(kTwoPi * freq * ratios[k] / kRate);
        ci[k] = std::sin(kTwoPi * freq * ratios[k] / kRate);
        level[k] = levels[k];
        fall[k] = std::exp(-1.0 / (kRate * decays[k]));
    }
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            double nr = re[k] * cr[k] - im[k] * ci[k];
            im[k] = re[k] * ci[k] + im[k] * cr[k];
            re[k] = nr;
            v += level[k] * im[k];
            level[k] *= fall[k];
        }
        v *= amp * ramp(t, 0.003) * (1.0 - ramp(t, 3.5));
        std::size_t j = (start + i) % s.n;
        s.l[j] += v * g.l;
        s.r[j] += v * g.r;
    }
}

struct Chord {
    int root;             // bass note
    std::vector<int> pad; // pad voicing
};

// Schroeder reverb, one per channel with different delays, run twice round the loop.
std::vector<double> reverb(const std::vector<double>& in, int seed) {
    const int combs[4] = {1557 + seed, 1617 + seed, 1491 + seed, 1422 + seed};
    const int alls[2] = {225 + seed / 2, 556 + seed / 2};
    const double feedback = 0.83, damp = 0.35;
    struct Comb {
        std::vector<double> buf;
        std::size_t i = 0;
        double store = 0;
    } c[4];
    struct All {
        std::vector<double> buf;
        std::size_t i = 0;
    } a[2];
    for (int k = 0; k < 4; ++k) c[k].buf.assign(combs[k], 0.0);
    for (int k = 0; k < 2; ++k) a[k].buf.assign(alls[k], 0.0);
    std::vector<double> out(in.size(), 0.0);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t n = 0; n < in.size(); ++n) {
            double x = in[n] * 0.25, y = 0;
            for (auto& k : c) {
                double o = k.buf[k.i];
                k.store = o * (1 - damp) + k.store * damp;
                k.buf[k.i] = x + k.store * feedback;
                if (++k.i == k.buf.size()) k.i = 0;
                y += o;
            }
            for (auto& k : a) {
                double o = k.buf[k.i];
                k.buf[k.i] = y + o * 0.5;
                if (++k.i == k.buf.size()) k.i = 0;
                y = o - y;
            }
            if (pass == 1) out[n] = y;
        }
    }
    return out;
}

struct Note {
    double beat;
    double beats;
    int pitch;
};

// One piece of music: its harmony bar by bar, the kalimba's figure, the tune and its speed.
struct Piece {
    double bpm = 64;
    int transpose = 0;           // semitones, applied to everything
    Chord bars[16];
    bool eighthPhrase[4];        // which of the four phrases the kalimba plays in eighths
    int figure[8];               // chord-tone order of the kalimba's eighths
    std::vector<Note> melody;    // beats from the start of the loop
    double kalimba = 0.085;      // levels of the voices
    double pad = 0.028;
    double flute = 0.05;
    double lowPass = 7500;       // Hz
    unsigned seed = 0;           // how far the accent dice are rolled on first
};

std::vector<double> music(const Piece& piece) {
    const double beat = 60.0 / piece.bpm, bar = 4 * beat, loop = 16 * bar;
    Stereo s(frames(loop));
    Rng rng;
    for (unsigned k = 0; k < piece.seed % 97; ++k) rng.unit();
    const int tr = piece.transpose;

    const std::vector<Partial> padTimbre = {{1.0, 1.0, 1e9}, {2.0, 0.10, 1e9}, {3.0, 0.03, 1e9}};
    const std::vector<Partial> bassTimbre = {{1.0, 1.0, 1e9}, {2.0, 0.35, 0.15}, {3.0, 0.10, 0.08}};
    const std::vector<Partial> fluteTimbre = {{1.0, 1.0, 1e9}, {2.0, 0.12, 1e9}, {3.0, 0.04, 1e9}};

    for (int b = 0; b < 16; ++b) {
        const double t0 = b * bar;
        const Chord& ch = piece.bars[b];
        // Pad: three slightly detuned voices per note, spread across the stereo field.
        for (int note : ch.pad) {
            const double detune[3] = {-0.06, 0.0, 0.06};  // semitones
            const double pans[3] = {-0.6, 0.0, 0.6};
            for (int v = 0; v < 3; ++v)
                tone(s, t0, bar, hz(note + tr + detune[v]), piece.pad, 1.4, 1.8, padTimbre, pans[v]);
        }
        // Bass: the root on beat one, the root (or its fifth) again softer on beat three.
        tone(s, t0, 2 * beat - 0.1, hz(ch.root + tr), 0.20, 0.03, 0.35, bassTimbre, 0.0, 0.0, 2.0);
        tone(s, t0 + 2 * beat, 2 * beat - 0.1, hz(ch.root + tr + (b % 2 ? 7 : 0)), 0.13, 0.03, 0.35, bassTimbre, 0.0,
             0.0, 2.0);
        // Kalimba: chord tones an octave up; quarter notes, or an eighth-note figure in the
        // phrases that ask for one.
        const bool eighths = piece.eighthPhrase[b / 4];
        for (int k = 0; k < (eighths ? 8 : 4); ++k) {
            const double step = eighths ? beat / 2 : beat;
            const int note = ch.pad[static_cast<std::size_t>(piece.figure[k] % 4)] + 12 + tr;
            const double accent = (k == 0 ? 1.0 : 0.72) * (0.9 + 0.2 * rng.unit());
            if (!eighths && k == 3 && b % 2 == 1) continue;  // a breath every other bar
            pluck(s, t0 + k * step, hz(note), piece.kalimba * accent, (k % 2 ? 0.35 : -0.35));
        }
    }
    for (const Note& m : piece.melody)
        tone(s, m.beat * beat, m.beats * beat - 0.12, hz(m.pitch + tr), piece.flute, 0.09, 0.5, fluteTimbre, 0.25, 0.003,
             3.0);

    // Gentle low-pass, twice round the loop; then the reverb; then the level.
    for (auto* ch : {&s.l, &s.r}) {
        Biquad lp = Biquad::lowPass(piece.lowPass, 0.707);
        std::vector<double> out(ch->size());
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < ch->size(); ++i) {
                double y = lp.run((*ch)[i]);
                if (pass == 1) out[i] = y;
            }
        *ch = std::move(out);
    }
    std::vector<double> wl = reverb(s.l, 0), wr = reverb(s.r, 23);
    std::vector<double> interleaved(2 * s.n);
    double peak = 0;
    for (std::size_t i = 0; i < s.n; ++i) {
        interleaved[2 * i] = s.l[i] + 0.32 * wl[i];
        interleaved[2 * i + 1] = s.r[i] + 0.32 * wr[i];
        peak = std::max({peak, std::fabs(interleaved[2 * i]), std::fabs(interleaved[2 * i + 1])});
    }
    // Music sits under the effects: peaks at -10 dBFS, about -23 dBFS RMS.
    const double gain = db(-10) / peak;
    for (double& v : interleaved) v *= gain;
    return interleaved;
}

// The pieces. Chords are written in C; a piece transposes them.
const Chord C{48, {55, 59, 60, 64}}, Am{45, {55, 57, 60, 64}}, F{41, {53, 57, 60, 64}}, G6{43, {55, 59, 62, 64}},
    Em{40, {52, 55, 59, 62}}, G{43, {55, 59, 62, 67}}, Dm{38, {53, 57, 60, 62}}, Gs{43, {55, 60, 62, 67}},
    Fmaj7{41, {52, 57, 60, 64}}, Am7{45, {55, 60, 64, 67}}, Dm7{38, {53, 57, 60, 65}}, Cadd9{48, {55, 60, 62, 64}},
    Em7{40, {55, 59, 62, 64}}, Bb{46, {53, 58, 62, 65}};

// The menus' first tune: C major, quarter notes and a flute in the second and last phrase.
Piece calmPiece() {
    Piece p;
    const Chord bars[16] = {C, Am, F, G6, C, Em, F, G, Am, F, C, Dm, F, Em, Dm, Gs};
    std::copy(std::begin(bars), std::end(bars), p.bars);
    const bool e[4] = {false, true, false, true};
    std::copy(std::begin(e), std::end(e), p.eighthPhrase);
    const int f[8] = {0, 2, 1, 3, 2, 1, 3, 2};
    std::copy(std::begin(f), std::end(f), p.figure);
    p.melody = {
        {16, 2, 76}, {18, 1, 79}, {19, 1, 81}, {20, 3, 79}, {23, 1, 76}, {24, 2, 81}, {26, 1, 84}, {27, 1, 81}, {28, 4, 79},
        {48, 2, 81}, {50, 1, 79}, {51, 1, 76}, {52, 2, 79}, {54, 1, 76}, {55, 1, 74}, {56, 2, 74}, {58, 1, 72}, {59, 1, 74},
        {60, 4, 74},
    };
    return p;
}

// The menus' second tune: brighter, in D at 72 beats a minute, the kalimba rolling upwards
// through most of it, the flute answering in the first and third phrases.
Piece meadowPiece() {
    Piece p;
    p.bpm = 72;
    p.transpose = 2;
    p.seed = 0xA11E;
    const Chord bars[16] = {Cadd9, G6, Am7, F, Cadd9, G, Fmaj7, G6, Am, Em7, F, C, Dm7, G6, Fmaj7, Gs};
    std::copy(std::begin(bars), std::end(bars), p.bars);
    const bool e[4] = {true, true, false, true};
    std::copy(std::begin(e), std::end(e), p.eighthPhrase);
    const int f[8] = {0, 1, 2, 3, 1, 2, 3, 2};
    std::copy(std::begin(f), std::end(f), p.figure);
    p.kalimba = 0.07;
    p.melody = {
        {0, 3, 79},  {3, 1, 76},  {4, 2, 74},  {6, 2, 76},  {8, 3, 72},  {11, 1, 74}, {12, 4, 76},
        {32, 2, 81}, {34, 2, 79}, {36, 3, 76}, {39, 1, 79}, {40, 2, 77}, {42, 2, 76}, {44, 4, 74},
    };
    return p;
}

// The levels' tune: in A minor at 58 beats a minute, darker and sparser so that it stays out
// of the way of thinking; no eighths, a low flute now and then.
Piece focusPiece() {
    Piece p;
    p.bpm = 58;
    p.transpose = -3;
    p.seed = 0xF0C5;
    const Chord bars[16] = {Am7, Fmaj7, C, G6, Am7, Dm7, Fmaj7, Em7, Am, Fmaj7, C, Bb, Dm7, Am7, Fmaj7, Em7};
    std::copy(std::begin(bars), std::end(bars), p.bars);
    const bool e[4] = {false, false, true, false};
    std::copy(std::begin(e), std::end(e), p.eighthPhrase);
    const int f[8] = {3, 1, 2, 0, 2, 1, 3, 1};
    std::copy(std::begin(f), std::end(f), p.figure);
    p.kalimba = 0.075;
    p.pad = 0.032;
    p.flute = 0.042;
    p.lowPass = 5200;
    p.melody = {
        {20, 4, 72}, {24, 2, 71}, {26, 2, 69}, {28, 4, 67},
        {52, 3, 69}, {55, 1, 71}, {56, 4, 72}, {60, 4, 71},
    };
    return p;
}

} // namespace

int main(int argc, char** argv) {
    std::string effectsDir;
    std::vector<std::pair<std::string, std::string>> tracks;  // piece name, WAV file
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--effects") == 0) effectsDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--music") == 0) tracks.emplace_back("calm", argv[i + 1]);
        else if (std::strcmp(argv[i], "--track") == 0 && i + 2 < argc) {
            tracks.emplace_back(argv[i + 1], argv[i + 2]);
            ++i;
        }
    }
    if (effectsDir.empty() && tracks.empty()) {
        std::fprintf(stderr, "usage: lb_soundgen --effects DIR [--music FILE.wav] [--track calm|meadow|focus FILE.wav]...\n");
        return 2;
    }
    bool ok = true;
    if (!effectsDir.empty()) {
        struct Effect {
            const char* name;
            Mono (*make)();
        };
        const Effect effects[] = {
            {"letter_tap", letterTap},   {"letter_return", letterReturn},   {"word_found", wordFound},
            {"word_wrong", wordWrong},   {"extra_word", extraWord},         {"hint", hint},
            {"star", star},              {"level_complete", levelComplete}, {"button_click", buttonClick},
            {"popup_open", popupOpen},   {"popup_close", popupClose},       {"shuffle", shuffle},
        };
        for (const Effect& e : effects) ok = writeWav(effectsDir + "/" + e.name + ".wav", 1, e.make()) && ok;
    }
    for (const auto& [name, file] : tracks) {
        Piece piece;
        if (name == "calm") piece = calmPiece();
        else if (name == "meadow") piece = meadowPiece();
        else if (name == "focus") piece = focusPiece();
        else {
            std::fprintf(stderr, "lb_soundgen: no piece named %s\n", name.c_str());
            ok = false;
            continue;
        }
        ok = writeWav(file, 2, music(piece)) && ok;
    }
    return ok ? 0 : 1;
}
