#pragma once

namespace engine {

class Mixer;

// Where the mixed sound goes. The mixer owns its output; the output pulls from the mixer.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Main thread. Sets the mixer's sample rate, then begins calling Mixer::render (from any
    // one thread). False, after one error line, when it cannot start; it then never renders.
    virtual bool start(Mixer& mixer) = 0;
    // Main thread. Once it returns, this output never calls Mixer::render again.
    virtual void stop() = 0;
    // Main thread, before the mixer answers a question about a voice: lets an output that has
    // no thread of its own advance the mix to the present.
    virtual void pump(Mixer& mixer) {}
};

} // namespace engine
