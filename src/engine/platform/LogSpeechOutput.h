#pragma once
#include "engine/platform/SpeechOutput.h"

namespace engine {

// Speech for a machine without a synthesiser: each utterance is one log line,
// "Speech [<language>]: <text>", so a run's spoken output can still be read back.
class LogSpeechOutput : public SpeechOutput {
public:
    void speak(const std::string& text, const std::string& language) override;
    void cancel() override {}
};

} // namespace engine
