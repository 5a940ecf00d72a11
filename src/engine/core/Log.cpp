/*
 * Sends each line to stderr, to an optional file and to every live Capture, all from write(). The
 * targets sit in one static state without a lock. A Capture registers its own address when built
 * and removes it when destroyed, so it must stay at that address meanwhile.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::FILE* file = nullptr;
    bool echo = true;
    std::vector<Log::Capture*> captures;
};
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

void Log::message(std::string_view text) { write(LogLevel::Message, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    const char* tag = level == LogLevel::Error ? "[error] " : "";
    if (s.echo) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
        // Flushing each line keeps it out of the process's buffer, where a crash would lose it.
        std::fflush(s.file);
    }
    for (Capture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}

bool Log::openFile(const std::string& path) {
    // The old file is closed before the new one is tried, so a failed open leaves no file at all.
    closeFile();
    if (path.empty()) return true;
    state().file = std::fopen(path.c_str(), "a");
    return state().file != nullptr;
}

void Log::closeFile() {
    auto& s = state();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::setEchoToStderr(bool on) { state().echo = on; }

Log::Capture::Capture() { state().captures.push_back(this); }
Log::Capture::~Capture() {
    auto& c = state().captures;
    // Removal goes by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> Log::Capture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

int Log::Capture::count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

bool Log::Capture::contains(std::string_view fragment) const { return countContaining(fragment) > 0; }

// Counts lines, not occurrences: a fragment found twice in one line adds one, and an empty
// fragment matches every line.
int Log::Capture::countContaining(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace engine
