#include "engine/platform/LogSpeechOutput.h"

#include "engine/core/Log.h"

namespace engine {

void LogSpeechOutput::speak(const std::string& text, const std::string& language) {
    // One line per utterance: a line break inside the text would split it.
    std::string line = "Speech [" + language + "]: " + text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    Log::message(line);
}

} // namespace engine
