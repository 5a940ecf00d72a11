/*
 * Turns a WAV file, an Ogg Vorbis file or a block of float samples into an immutable clip of
 * 16-bit PCM with one or two channels. Loading reads the bytes, picks a decoder by the first four
 * of them, and that decoder checks the format before it converts. A refused input logs an error
 * and gives null, while a cut-short or damaged one still gives a clip of the part that could be
 * read. The decoders keep no state between calls.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Scales by 32768, so 0.5 becomes 16384 and -1.0 becomes exactly -32768, while 1.0 would be 32768
// and is clamped to 32767. The clamp comes before the cast because converting an out-of-range
// double to an integer is undefined.
std::int16_t toPcm16(double x) {
    // std::clamp would hand a NaN back unchanged, and the cast below has no defined result for it.
    if (!(x == x)) return 0;  // NaN
    double v = std::round(x * 32768.0);
    return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// Builds the value byte by byte, low byte first, so alignment and host byte order don't matter: 44
// AC 00 00 in hex gives 44100. The caller must have checked that four bytes are there.
std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The constant false lets a bool check log and return in one statement. Callers that only want to
// warn, or that return a pointer, ignore it.
bool fail(const std::string& name, const std::string& why) {
    Log::error("AudioClip: " + name + ": " + why);
    return false;
}

// Both decoders and fromSamples pass through here, so a finished clip's rate fits an int. Where
// long has 32 bits, a huge WAV rate arrives negative and still fails the lower bound.
bool rateAndChannelsValid(const std::string& name, long channels, long rate) {
    if (channels < 1 || channels > 8) return fail(name, "unsupported channel count " + std::to_string(channels));
    if (rate < AudioClip::kMinSampleRate || rate > AudioClip::kMaxSampleRate)
        return fail(name, "unsupported sample rate " + std::to_string(rate));
    return true;
}

// Files with more than two channels keep the front left and right ones, which the WAV and
// Vorbis channel orders both put first.
int keptChannels(long channels) { return channels >= 2 ? 2 : 1; }

// --- WAV ---------------------------------------------------------------------------------

enum : std::uint16_t { kWavPcm = 1, kWavFloat = 3, kWavExtensible = 0xFFFE };

// Holds the fields of the format chunk that decoding needs. The zero defaults are never used for
// decoding, since a file without a format chunk is refused first.
struct WavFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    // Bytes in one frame across all channels, 4 for 16-bit stereo; the conversion loop uses it as
    // its stride.
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Returns one sample with full scale at 1.0. It relies on decodeWav having limited tag and bits:
// float that isn't 32 bits wide is read as 64, and the switch default means 32-bit integer. Float
// samples may lie beyond 1.0; toPcm16 clamps them later.
double wavSample(const std::uint8_t* p, const WavFormat& f) {
    if (f.tag == kWavFloat) {
        if (f.bits == 32) {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        double v;
        std::memcpy(&v, p, 8);
        return v;
    }
    switch (f.bits) {
    // 8-bit WAV samples are unsigned around 128: 0 gives -1.0, 128 gives 0 and 255 gives about
    // 0.992.
    case 8: return (int(p[0]) - 128) / 128.0;
    case 16: return static_cast<std::int16_t>(u16(p)) / 32768.0;
    case 24: {
        // Puts the three bytes at the top of the word so that their sign bit lands in bit 31. FF
        // FF FF becomes 0xFFFFFF00, which is -256, or -1/8388608 after the division.
        std::uint32_t raw = std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24;
        return static_cast<std::int32_t>(raw) / 2147483648.0;
    }
    default: return static_cast<std::int32_t>(u32(p)) / 2147483648.0;
    }
}

} // namespace

// Members initialise in the order the header declares them, so frames_ reads the size of pcm
// before pcm_ moves it away. Declaring pcm_ earlier would make the count zero.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> pcm)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(channels > 0 ? pcm.size() / static_cast<std::size_t>(channels) : 0),
      pcm_(std::move(pcm)) {}

float AudioClip::sample(std::size_t frame, int channel) const {
    if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    return pcm_[frame * channels_ + channel] / 32768.0f;
}

AudioClipPtr AudioClip::load(const std::string& path) {
    auto bytes = Files::readBytes(path);
    if (!bytes) {
        Log::error("AudioClip: cannot read " + path);
        return nullptr;
    }
    return decode(*bytes, path);
}

// Only the signature is looked at here; the size test keeps memcmp inside a short or empty input.
AudioClipPtr AudioClip::decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return decodeWav(bytes, name);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeOgg(bytes, name);
    fail(name, "not a WAV or Ogg Vorbis file");
    return nullptr;
}

// Walks the chunks first and validates afterwards, so the format and data chunks may come in
// either order. If one of them is repeated, the last one read counts.
AudioClipPtr AudioClip::decodeWav(std::span<const std::uint8_t> bytes, const std::string& name) {
    const std::uint8_t* d = bytes.data();
    const std::size_t n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        fail(name, "not a RIFF/WAVE file");
        return nullptr;
    }
    WavFormat fmt;
    bool haveFmt = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    bool truncated = false;
    std::size_t pos = 12;
    // Eight bytes must remain for a chunk's id and size. This also keeps the subtraction for the
    // remaining bytes from wrapping below zero.
    while (pos + 8 <= n) {
        const std::uint8_t* id = d + pos;
        std::size_t size = u32(d + pos + 4);
        std::size_t body = pos + 8;
        std::size_t available = n - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                fail(name, "broken format chunk");
                return nullptr;
            }
            const std::uint8_t* f = d + body;
            fmt.tag = u16(f);
            fmt.channels = u16(f + 2);
            fmt.rate = u32(f + 4);
            fmt.blockAlign = u16(f + 12);
            fmt.bits = u16(f + 14);
            if (fmt.tag == kWavExtensible) {
                // The sub-format read below lies at offset 24, beyond the 16 bytes checked so far.
                if (size < 40) {
                    fail(name, "broken extensible format chunk");
                    return nullptr;
                }
                fmt.tag = u16(f + 24);  // first two bytes of the sub-format GUID
            }
            haveFmt = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            data = d + body;
            // Streaming writers leave the size unset; a cut-off file has fewer bytes than it
            // says. Either way keep what is there.
            if (size > available) {
                truncated = true;
                size = available;
            }
            dataSize = size;
        }
        // Ends the walk at an unknown chunk that claims more than is left. A short data chunk has
        // had its size reduced already and so doesn't stop here.
        if (size > available) break;
        // A body of 5 bytes starting at 44 puts the next chunk at 44 + 5 + 1 = 50.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFmt) {
        fail(name, "no format chunk");
        return nullptr;
    }
    if (!data) {
        fail(name, "no data chunk");
        return nullptr;
    }
    const bool intOk = fmt.tag == kWavPcm && (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32);
    const bool floatOk = fmt.tag == kWavFloat && (fmt.bits == 32 || fmt.bits == 64);
    if (!intOk && !floatOk) {
        fail(name, "unsupported sample format (tag " + std::to_string(fmt.tag) + ", " + std::to_string(fmt.bits) +
                       " bits)");
        return nullptr;
    }
    if (!rateAndChannelsValid(name, fmt.channels, static_cast<long>(fmt.rate))) return nullptr;
    const std::size_t bytesPerSample = fmt.bits / 8;
    // Requires tightly packed samples, for example 6 bytes per frame for 24-bit stereo. With at
    // least one channel and one byte per sample, it also rules out a zero divisor in the next
    // division.
    if (fmt.blockAlign != bytesPerSample * fmt.channels) {
        fail(name, "block size " + std::to_string(fmt.blockAlign) + " does not match the format");
        return nullptr;
    }
    // An incomplete last frame is dropped: 1003 bytes at 4 per frame give 250 frames.
    std::size_t frames = dataSize / fmt.blockAlign;
    // Later code counts on a clip having a frame: AudioSource::setTime subtracts one from the
    // count, and the mixer reads frame 0 without checking.
    if (frames == 0) {
        fail(name, "has no samples");
        return nullptr;
    }
    if (frames > kMaxFrames) {
        fail(name, "too long (more than " + std::to_string(kMaxFrames) + " frames)");
        return nullptr;
    }
    // Waits until the other checks have passed, so a refused file logs a single line.
    if (truncated) fail(name, "data is cut short; playing the part that is there");

    const int out = keptChannels(fmt.channels);
    std::vector<std::int16_t> pcm(frames * out);
    for (std::size_t i = 0; i < frames; ++i) {
        // Steps by the file's whole frame, so channels beyond the kept ones are skipped.
        const std::uint8_t* frame = data + i * fmt.blockAlign;
        for (int c = 0; c < out; ++c) {
            const std::uint8_t* s = frame + c * bytesPerSample;
            // 16-bit PCM is already in the target form and is taken over bit for bit; other
            // formats go through a double.
            pcm[i * out + c] = (fmt.tag == kWavPcm && fmt.bits == 16) ? static_cast<std::int16_t>(u16(s))
                                                                      : toPcm16(wavSample(s, fmt));
        }
    }
    return std::make_shared<const AudioClip>(name, out, static_cast<int>(fmt.rate), std::move(pcm));
}

// --- Ogg Vorbis ----------------------------------------------------------------------------

namespace {
// A read cursor over bytes the caller owns. pos never passes size, which memRead needs for its
// subtraction.
struct MemoryFile {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

// Works like fread: it counts whole items, so with 10 bytes left and items of 4 it copies two and
// leaves 2 bytes unread. Zero items tells the decoder that the data has ended.
std::size_t memRead(void* ptr, std::size_t size, std::size_t nmemb, void* source) {
    auto* m = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    std::size_t want = nmemb;
    std::size_t left = (m->size - m->pos) / size;
    std::size_t count = std::min(want, left);
    std::memcpy(ptr, m->data + m->pos, count * size);
    m->pos += count * size;
    return count;
}

int memSeek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                                                                   : static_cast<ogg_int64_t>(m->size);
    ogg_int64_t target = base + offset;
    // The position just past the last byte is allowed, because the decoder seeks to the end to
    // find the stream's length. A refused seek leaves pos as it was.
    if (target < 0 || target > static_cast<ogg_int64_t>(m->size)) return -1;
    m->pos = static_cast<std::size_t>(target);
    return 0;
}

long memTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->pos); }

// Frees the decoder state on every way out of decodeOgg. open is set only after a successful open,
// since a failed one leaves nothing to clear.
struct VorbisFile {
    OggVorbis_File vf{};
    bool open = false;
    ~VorbisFile() {
        if (open) ov_clear(&vf);
    }
};
} // namespace

AudioClipPtr AudioClip::decodeOgg(std::span<const std::uint8_t> bytes, const std::string& name) {
    // Declared before file so that it is destroyed after it: the decoder keeps a pointer to this
    // cursor.
    MemoryFile mem{bytes.data(), bytes.size(), 0};
    // No close callback, because the bytes belong to the caller.
    ov_callbacks callbacks{memRead, memSeek, nullptr, memTell};
    VorbisFile file;
    int rc = ov_open_callbacks(&mem, &file.vf, nullptr, 0, callbacks);
    if (rc != 0) {
        fail(name, rc == OV_ENOTVORBIS ? "not an Ogg Vorbis stream" : "broken Ogg Vorbis headers");
        return nullptr;
    }
    file.open = true;
    vorbis_info* info = ov_info(&file.vf, -1);
    if (!info || !rateAndChannelsValid(name, info->channels, info->rate)) return nullptr;
    const int inChannels = info->channels;
    const long rate = info->rate;
    const int out = keptChannels(inChannels);
    const std::size_t limit = kMaxFrames;

    std::vector<std::int16_t> pcm;
    // The stream's own length, to allocate once; a stream can claim any length, so never more
    // than its size could plausibly hold.
    const ogg_int64_t total = ov_pcm_total(&file.vf, -1);
    // Allows 32 frames per input byte, so a 100,000-byte stream reserves at most 3.2 million. This
    // limits only the reservation; push_back can still grow beyond it.
    const auto plausible = static_cast<ogg_int64_t>(bytes.size()) * 32;
    // A zero or negative total means no usable length, and the vector then grows as it goes.
    if (total > 0) pcm.reserve(static_cast<std::size_t>(std::min<ogg_int64_t>({total, plausible, static_cast<ogg_int64_t>(limit)})) * out);
    std::size_t frames = 0;
    bool damaged = false;
    for (;;) {
        float** samples = nullptr;
        int bitstream = 0;
        // Returns frames per channel, at most 4096, and 0 at the end. The sample arrays belong to
        // the decoder and last only until the next call, so they are copied at once.
        long got = ov_read_float(&file.vf, &samples, 4096, &bitstream);
        if (got == 0) break;
        if (got == OV_HOLE) {
            damaged = true;  // a gap in the data; decoding goes on after it
            continue;
        }
        if (got < 0) {
            damaged = true;
            break;
        }
        // Checked for every block, since a chained file can switch streams midway and the copy
        // below indexes by the first stream's channels.
        vorbis_info* link = ov_info(&file.vf, bitstream);
        if (!link || link->channels != inChannels || link->rate != rate) {
            damaged = true;  // a chained stream that changes format: keep the first part
            break;
        }
        // Counts what was really decoded instead of relying on the declared length, and refuses
        // the whole clip rather than cutting it.
        if (frames + static_cast<std::size_t>(got) > limit) {
            fail(name, "too long (more than " + std::to_string(kMaxFrames) + " frames)");
            return nullptr;
        }
        // The decoder gives one array per channel; this interleaves the kept ones as left, right,
        // left, right.
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < out; ++c) pcm.push_back(toPcm16(samples[c][i]));
        frames += static_cast<std::size_t>(got);
    }
    if (frames == 0) {
        fail(name, "has no samples");
        return nullptr;
    }
    if (damaged) fail(name, "stream is damaged; playing the part that decoded");
    return std::make_shared<const AudioClip>(name, out, static_cast<int>(rate), std::move(pcm));
}

// Unlike the decoders, this refuses extra channels instead of dropping them.
AudioClipPtr AudioClip::fromSamples(const std::string& name, int channels, int sampleRate,
                                    std::span<const float> interleaved) {
    if (channels != 1 && channels != 2) {
        fail(name, "unsupported channel count " + std::to_string(channels));
        return nullptr;
    }
    if (!rateAndChannelsValid(name, channels, sampleRate)) return nullptr;
    // Seven samples for two channels would leave half a frame, so they are refused, as is an empty
    // span.
    if (interleaved.empty() || interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        fail(name, "sample count is not a whole number of frames");
        return nullptr;
    }
    std::vector<std::int16_t> pcm(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), pcm.begin(), [](float x) { return toPcm16(x); });
    return std::make_shared<const AudioClip>(name, channels, sampleRate, std::move(pcm));
}

} // namespace engine
