#include "backends/speechd/SpeechDispatcherOutput.h"

#include "engine/core/Log.h"
#include "engine/platform/LogSpeechOutput.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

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

struct Utterance {
    std::string text;
    std::string language;
};

} // namespace

struct SpeechDispatcherOutput::Api {
    SpdOpen2 open2 = nullptr;
    SpdClose close = nullptr;
    SpdSay say = nullptr;
    SpdCancel cancel = nullptr;
    SpdSetLanguage setLanguage = nullptr;
};

// What the main thread hands the speech thread, under the lock; the speech thread's own
// state beside it. Shared, so a thread left behind at destruction still has it.
struct SpeechDispatcherOutput::Shared {
    Api api;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::vector<Utterance> waiting;
    bool cancelAsked = false;
    bool stop = false;
    bool done = false;
    std::atomic<bool> opened{false};  // the connection was tried (the log speaks when it failed)

    // Speech thread only.
    SpdConnection* connection = nullptr;
    std::string language;
    bool refusalReported = false;
    LogSpeechOutput log;

    void run();
    void say(const Utterance& u);
};

void SpeechDispatcherOutput::Shared::run() {
    char* error = nullptr;
    connection = api.open2("letterbloom", "main", nullptr, kModeSingle, nullptr, kAutospawn, &error);
    if (connection) {
        Log::message("Speech: speaking through speech-dispatcher");
    } else {
        std::string why = error ? error : "no reason given";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        for (char& c : why)
            if (c == '\n') c = ' ';
        Log::message("Speech: no speech-dispatcher server answered (" + why + "); spoken texts go to the log");
    }
    std::free(error);  // the library's own malloc'd text, or null
    opened = true;

    for (bool last = false; !last;) {
        std::vector<Utterance> batch;
        bool cancelNow = false;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stop || cancelAsked || !waiting.empty(); });
            // Asked to stop: what was said last still reaches the server, which speaks it after
            // the connection closes.
            last = stop;
            batch.swap(waiting);
            cancelNow = std::exchange(cancelAsked, false);
        }
        if (cancelNow && connection) api.cancel(connection);
        for (const Utterance& u : batch) say(u);
    }
    if (connection) api.close(connection);
    std::lock_guard lock(mutex);
    done = true;
    finished.notify_all();
}

void SpeechDispatcherOutput::Shared::say(const Utterance& u) {
    if (!connection) {
        log.speak(u.text, u.language);
        return;
    }
    if (u.language != language && api.setLanguage(connection, u.language.c_str()) == 0) language = u.language;
    if (api.say(connection, kPriorityText, u.text.c_str()) >= 0) return;
    if (!refusalReported) {
        Log::error("Speech: speech-dispatcher refused a text; it goes to the log");
        refusalReported = true;
    }
    log.speak(u.text, u.language);
}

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
    auto shared = std::make_shared<Shared>();
    bool complete = true;
    auto symbol = [&](const char* name) {
        void* s = dlsym(handle, name);
        if (!s) {
            Log::error(std::string("Speech: ") + library + " has no " + name + "; spoken texts go to the log");
            complete = false;
        }
        return s;
    };
    Api& api = shared->api;
    api.open2 = reinterpret_cast<SpdOpen2>(symbol("spd_open2"));
    api.close = reinterpret_cast<SpdClose>(symbol("spd_close"));
    api.say = reinterpret_cast<SpdSay>(symbol("spd_say"));
    api.cancel = reinterpret_cast<SpdCancel>(symbol("spd_cancel"));
    api.setLanguage = reinterpret_cast<SpdSetLanguage>(symbol("spd_set_language"));
    if (!complete) return nullptr;
    return std::unique_ptr<SpeechDispatcherOutput>(new SpeechDispatcherOutput(std::move(shared)));
}

std::unique_ptr<SpeechOutput> SpeechDispatcherOutput::OpenOrLog(const std::string& library) {
    if (auto output = Open(library)) return output;
    return std::make_unique<LogSpeechOutput>();
}

SpeechDispatcherOutput::SpeechDispatcherOutput(std::shared_ptr<Shared> shared)
    : shared_(std::move(shared)), worker_([s = shared_] { s->run(); }) {}

SpeechDispatcherOutput::~SpeechDispatcherOutput() {
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    shared_->wake.notify_all();
    // Exit is held up no longer than a player would notice.
    const bool ended = shared_->finished.wait_for(lock, std::chrono::milliseconds(200), [this] { return shared_->done; });
    lock.unlock();
    if (ended) {
        worker_.join();
    } else {
        Log::message("Speech: speech-dispatcher does not answer; leaving it");
        worker_.detach();
    }
}

void SpeechDispatcherOutput::speak(const std::string& text, const std::string& language) {
    if (text.empty()) return;
    std::lock_guard lock(shared_->mutex);
    shared_->waiting.push_back({text, language});
    shared_->wake.notify_all();
}

bool SpeechDispatcherOutput::ready() const { return shared_->opened; }

void SpeechDispatcherOutput::cancel() {
    std::lock_guard lock(shared_->mutex);
    // What has not reached the server yet is dropped here; what has is cancelled there.
    shared_->waiting.clear();
    shared_->cancelAsked = true;
    shared_->wake.notify_all();
}

} // namespace engine
