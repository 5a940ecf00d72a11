#pragma once
#include "engine/platform/LogSpeechOutput.h"
#include "engine/platform/SpeechOutput.h"

#include <memory>
#include <string>

namespace engine {

// Speech through speech-dispatcher. libspeechd is loaded at run time, so the game builds and
// runs on a machine without it; Open() fails there (and when no speech server answers) and
// OpenOrLog() gives the log output instead. Main thread: each call is one short exchange with
// the local server.
class SpeechDispatcherOutput : public SpeechOutput {
public:
    static constexpr const char* kLibrary = "libspeechd.so.2";

    // A connection to the user's speech server, or null after one log line saying why.
    static std::unique_ptr<SpeechDispatcherOutput> Open(const std::string& library = kLibrary);
    // Open(), else the log output.
    static std::unique_ptr<SpeechOutput> OpenOrLog(const std::string& library = kLibrary);

    ~SpeechDispatcherOutput() override;
    SpeechDispatcherOutput(const SpeechDispatcherOutput&) = delete;
    SpeechDispatcherOutput& operator=(const SpeechDispatcherOutput&) = delete;

    // An utterance the server refuses is written to the log instead (the first refusal with an
    // error line), so nothing said is lost.
    void speak(const std::string& text, const std::string& language) override;
    void cancel() override;

    struct Api;

private:
    SpeechDispatcherOutput(std::unique_ptr<Api> api, void* connection);

    std::unique_ptr<Api> api_;
    void* connection_;
    std::string language_;
    bool refusalReported_ = false;
    LogSpeechOutput log_;
};

} // namespace engine
