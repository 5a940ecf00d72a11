#include "backends/speechd/SpeechDispatcherOutput.h"

#include "engine/core/Log.h"

#include <dlfcn.h>

#include <cstdlib>

namespace engine {
namespace {

// The few entry points of libspeechd's C interface that the game calls, declared from its
// documented signatures. The connection is opaque to us; enums are passed as int.
struct SpdConnection;
using SpdOpen2 = SpdConnection* (*)(const char* clientName, const char* connectionName, const char* userName, int mode,
                                    const void* address, int autospawn, char** errorResult);
using SpdClose = void (*)(SpdConnection*);
using SpdSay = int (*)(SpdConnection*, int priority, const char* text);
using SpdCancel = int (*)(SpdConnection*);
using SpdSetLanguage = int (*)(SpdConnection*, const char* language);

constexpr int kModeSingle = 0;     // SPD_MODE_SINGLE: no thread of the library's own
constexpr int kPriorityText = 3;   // SPD_TEXT: queued after the connection's earlier texts
constexpr int kAutospawn = 1;      // starts the user's server when none runs yet

SpdConnection* asConnection(void* c) { return static_cast<SpdConnection*>(c); }

} // namespace

struct SpeechDispatcherOutput::Api {
    SpdOpen2 open2 = nullptr;
    SpdClose close = nullptr;
    SpdSay say = nullptr;
    SpdCancel cancel = nullptr;
    SpdSetLanguage setLanguage = nullptr;
};

std::unique_ptr<SpeechDispatcherOutput> SpeechDispatcherOutput::Open(const std::string& library) {
    // Never closed again: the library brings GLib, which does not take being unloaded well;
    // a second Open finds it loaded.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::message("Speech: " + library + " is not available (" + std::string(why ? why : "not found") +
                     "); spoken texts go to the log");
        return nullptr;
    }
    auto api = std::make_unique<Api>();
    bool complete = true;
    auto symbol = [&](const char* name) {
        void* s = dlsym(handle, name);
        if (!s) {
            Log::error(std::string("Speech: ") + library + " has no " + name + "; spoken texts go to the log");
            complete = false;
        }
        return s;
    };
    api->open2 = reinterpret_cast<SpdOpen2>(symbol("spd_open2"));
    api->close = reinterpret_cast<SpdClose>(symbol("spd_close"));
    api->say = reinterpret_cast<SpdSay>(symbol("spd_say"));
    api->cancel = reinterpret_cast<SpdCancel>(symbol("spd_cancel"));
    api->setLanguage = reinterpret_cast<SpdSetLanguage>(symbol("spd_set_language"));
    if (!complete) return nullptr;

    char* error = nullptr;
    SpdConnection* connection = api->open2("letterbloom", "main", nullptr, kModeSingle, nullptr, kAutospawn, &error);
    if (!connection) {
        Log::message("Speech: no speech-dispatcher server answered (" + std::string(error ? error : "no reason given") +
                     "); spoken texts go to the log");
        std::free(error);  // the library's own malloc'd text
        return nullptr;
    }
    std::free(error);
    Log::message("Speech: speaking through speech-dispatcher");
    return std::unique_ptr<SpeechDispatcherOutput>(new SpeechDispatcherOutput(std::move(api), connection));
}

std::unique_ptr<SpeechOutput> SpeechDispatcherOutput::OpenOrLog(const std::string& library) {
    if (auto output = Open(library)) return output;
    return std::make_unique<LogSpeechOutput>();
}

SpeechDispatcherOutput::SpeechDispatcherOutput(std::unique_ptr<Api> api, void* connection)
    : api_(std::move(api)), connection_(connection) {}

SpeechDispatcherOutput::~SpeechDispatcherOutput() { api_->close(asConnection(connection_)); }

void SpeechDispatcherOutput::speak(const std::string& text, const std::string& language) {
    if (text.empty()) return;
    if (language != language_ && api_->setLanguage(asConnection(connection_), language.c_str()) == 0) language_ = language;
    if (api_->say(asConnection(connection_), kPriorityText, text.c_str()) >= 0) return;
    if (!refusalReported_) {
        Log::error("Speech: speech-dispatcher refused a text; it goes to the log");
        refusalReported_ = true;
    }
    log_.speak(text, language);
}

void SpeechDispatcherOutput::cancel() { api_->cancel(asConnection(connection_)); }

} // namespace engine
