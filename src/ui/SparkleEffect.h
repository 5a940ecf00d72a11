#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <random>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

// A small particle effect for the user interface: pictures that spring from a rectangle around
// the node's pivot, fly, spin, twinkle or flutter, and fade. Each particle is a child node with
// an Image (not a raycast target), made on first use up to `maxParticles` and reused; the
// children die with the effect's node. Runs on scaled game time, in update().
//
// Settings are plain fields, set by the prefab builder before Play(); Sparkles() and Confetti()
// give the two looks the reward popups use.
class SparkleEffect : public engine::Behaviour {
public:
    enum class SizeOverLife { Constant, Twinkle, Shrink };  // Twinkle: grows, then shrinks away
    struct Range {
        float min = 0, max = 0;
    };

    std::vector<std::string> sprites{"popups/sparkle"};  // one is picked per particle
    std::vector<engine::Color> colors{engine::Color(1, 1, 1, 1)};
    int maxParticles = 32;
    int burst = 0;            // particles emitted at once by Play()
    float rate = 10;          // particles per second while emitting
    float duration = 1;       // seconds of emission after Play()
    bool looping = false;     // emits until Stop()
    Range lifetime{0.6f, 1.2f};
    Range speed{40, 120};     // canvas units per second
    Range direction{0, 360};  // degrees, 0 = right, 90 = up
    Range size{24, 56};
    Range spin{-90, 90};      // degrees per second
    engine::Vec2 gravity{0, 0};
    float drag = 0;           // share of velocity lost per second
    engine::Vec2 area{0, 0};  // emission rectangle, centred on the pivot
    SizeOverLife sizeOverLife = SizeOverLife::Twinkle;
    bool flutter = false;     // paper that flips as it falls

    static void Sparkles(SparkleEffect& e);
    static void Confetti(SparkleEffect& e);

    // Starts emitting (burst, then the rate for `duration`, or until Stop() when looping).
    void Play();
    // Emits no more; live particles finish their flight.
    void Stop();
    // Stops and hides every particle at once.
    void Clear();
    bool IsEmitting() const { return emitting_; }
    bool IsPlaying() const { return emitting_ || AliveCount() > 0; }
    int AliveCount() const;

protected:
    void update() override;

private:
    struct Particle {
        engine::WeakRef<engine::Node> node;
        bool alive = false;
        engine::Vec2 position, velocity;
        float age = 0, life = 1, rotation = 0, spin = 0, size = 1, phase = 0, flipSpeed = 0;
        engine::Color color;
    };
    void Emit(int count);
    Particle* FreeParticle();
    void Apply(Particle& p);

    // Decoration draws from its own generator: the game's shared one (shuffles) must not
    // depend on how many sparkles happened to fly. Seeded from the shared seed, so runs replay.
    float Pick(Range r);
    int PickIndex(std::size_t count);
    std::minstd_rand random_;
    bool seeded_ = false;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitTime_ = 0;
    float emitDebt_ = 0;
};

} // namespace game
