/*
 * Sends each line to stderr, an optional file and every live capture. All of them hang off one
 * static state with one mutex, which is held for the whole of a write, so the sinks and captures
 * receive lines in the same order.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;  // guards everything below and every capture's lines
    std::FILE* file = nullptr;
    bool echo = true;
    // Not owned: each capture adds itself when constructed and takes itself out when destroyed, so
    // no pointer here outlives its object.
    std::vector<Log::Capture*> captures;
};
LogState& state() {
    static LogState s;
    return s;
}
// Keep the result in a named local; a discarded temporary would unlock at once. The mutex is not
// recursive, so a holder must not call another function that locks.
std::unique_lock<std::mutex> locked() { return std::unique_lock(state().mutex); }
} // namespace

void Log::message(std::string_view text) { write(LogLevel::Message, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    auto lock = locked();
    const char* tag = level == LogLevel::Error ? "[error] " : "";
    if (s.echo) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
        // Flushed per line so that what was logged before a crash is in the file.
        std::fflush(s.file);
    }
    for (Capture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}

bool Log::openFile(const std::string& path) {
    // Called before the lock is taken, since closeFile locks the same mutex. The previous file is
    // closed even if the new one then fails to open.
    closeFile();
    if (path.empty()) return true;
    std::FILE* f = std::fopen(path.c_str(), "a");
    auto lock = locked();
    state().file = f;
    return f != nullptr;
}

void Log::closeFile() {
    auto lock = locked();
    auto& s = state();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::setEchoToStderr(bool on) {
    auto lock = locked();
    state().echo = on;
}

Log::Capture::Capture() {
    auto lock = locked();
    state().captures.push_back(this);
}
Log::Capture::~Capture() {
    auto lock = locked();
    auto& c = state().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<LogLine> Log::Capture::lines() const {
    auto lock = locked();
    return lines_;
}

void Log::Capture::clear() {
    auto lock = locked();
    lines_.clear();
}

std::vector<std::string> Log::Capture::texts(LogLevel level) const {
    auto lock = locked();
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

int Log::Capture::count(LogLevel level) const {
    auto lock = locked();
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

// Takes no lock itself, because countContaining does.
bool Log::Capture::contains(std::string_view fragment) const { return countContaining(fragment) > 0; }

int Log::Capture::countContaining(std::string_view fragment) const {
    auto lock = locked();
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace engine
