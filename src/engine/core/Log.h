#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Two levels, as the game's diagnostics need: a plain message and an error.
enum class LogLevel { Message, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Diagnostic log. Lines go to stderr and, when opened, to a log file. Any thread: one lock
// covers the sinks and the captures, so lines from several threads never interleave.
class Log {
public:
    static void message(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Appends every line to this file as well; an empty path closes it. Returns false when the
    // file cannot be opened (the log then keeps writing to stderr only).
    static bool openFile(const std::string& path);
    static void closeFile();
    // Silences stderr (tests turn it off to keep their output readable); the file and captures
    // still receive every line.
    static void setEchoToStderr(bool on);

    // Collects every line written while it lives, from any thread. Captures nest; each sees
    // all lines.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        // A copy: other threads may be adding lines.
        std::vector<LogLine> lines() const;
        std::vector<std::string> texts(LogLevel level) const;
        int count(LogLevel level) const;
        bool contains(std::string_view fragment) const;
        int countContaining(std::string_view fragment) const;
        void clear();

    private:
        friend class Log;
        std::vector<LogLine> lines_;
    };
};

} // namespace engine
