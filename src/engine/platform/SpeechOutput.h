#pragma once
#include <string>

namespace engine {

// Where spoken text goes: a speech synthesiser, or the log when there is none. Main thread.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;

    // Starts saying `text` in `language` (a two-letter code: "en", "es", ...), after what is
    // already being said unless cancel() came first.
    virtual void speak(const std::string& text, const std::string& language) = 0;
    // Stops what is being said and drops what waits.
    virtual void cancel() = 0;
    // False while it cannot speak yet (a connection still opening): what would be said is kept
    // by the caller until then, not handed over to be lost to a cancel().
    virtual bool ready() const { return true; }
};

} // namespace engine
