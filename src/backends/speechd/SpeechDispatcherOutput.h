#pragma once
#include "engine/platform/SpeechOutput.h"

#include <memory>
#include <string>
#include <thread>

namespace engine {

// Speech through speech-dispatcher. libspeechd is loaded at run time, so the game builds and
// runs on a machine without it: there Open() fails and OpenOrLog() gives the log output.
//
// Every exchange with the server runs on a thread of its own: each call waits for the server's
// answer, and a server that cannot reach its audio device may never answer, which must not
// stop the game's frames. The thread connects (starting the user's server when none runs);
// when that fails it writes each utterance to the log instead, after one line saying why.
class SpeechDispatcherOutput : public SpeechOutput {
public:
    static constexpr const char* kLibrary = "libspeechd.so.2";

    // The output when the library loads, else null after one log line saying why.
    static std::unique_ptr<SpeechDispatcherOutput> Open(const std::string& library = kLibrary);
    // Open(), else the log output.
    static std::unique_ptr<SpeechOutput> OpenOrLog(const std::string& library = kLibrary);

    // Hands what waits to the server and closes the connection, waiting at most 200 ms for the
    // thread; one still held by a silent server (or still connecting) is left to end with the
    // process.
    ~SpeechDispatcherOutput() override;
    SpeechDispatcherOutput(const SpeechDispatcherOutput&) = delete;
    SpeechDispatcherOutput& operator=(const SpeechDispatcherOutput&) = delete;

    // Main thread; neither waits for the server. An utterance the server refuses goes to the
    // log (the first refusal with an error line), so nothing said is lost.
    void speak(const std::string& text, const std::string& language) override;
    void cancel() override;
    // Once the connection has been tried (until then texts would only pile up in front of it).
    bool ready() const override;

    struct Api;
    struct Shared;

private:
    explicit SpeechDispatcherOutput(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

} // namespace engine
