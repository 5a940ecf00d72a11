/*
 * Checks a link or a file path and hands an accepted one to xdg-open in a separate process. open
 * and openFile each apply their own rules, log a refusal and return false; both then go through
 * spawnOpener. A test function, when set, takes the target there instead of a process being
 * started.
 */
#include "engine/platform/LinkOpener.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace engine {
namespace {

std::function<bool(const std::string&)>& testOpener() {
    static std::function<bool(const std::string&)> f;
    return f;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// For the error line: the start of the address with anything unprintable shown as '?', so a
// refused address cannot forge log lines.
std::string printable(const std::string& url) {
    std::string out;
    for (char c : url.substr(0, 80)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (url.size() > 80) out += "...";
    return out;
}

} // namespace

std::string LinkOpener::shownForm(const std::string& url) {
    constexpr std::string_view kMail = "mailto:";
    if (!startsWithNoCase(url, kMail) || url.size() == kMail.size()) return url;
    // "mailto:NAME?subject=Hi" has its question mark at 11, so 11 - 7 = 4 characters remain:
    // "NAME". Without a question mark the count is huge and substr stops at the end of the text.
    return url.substr(kMail.size(), url.find('?', kMail.size()) - kMail.size());
}

bool LinkOpener::isAllowed(const std::string& url) {
    if (url.empty() || url.size() > 4096) return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // blanks and control characters: not one address
    }
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) rest = std::string_view(url).substr(8);
    else if (startsWithNoCase(url, "http://")) rest = std::string_view(url).substr(7);
    else if (startsWithNoCase(url, "mailto:")) return url.size() > 7;
    else return false;
    // A host must follow the scheme.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool LinkOpener::open(const std::string& url) {
    if (!isAllowed(url)) {
        Log::error("LinkOpener: refused to open '" + printable(url) + "': only http, https and mailto addresses are opened");
        return false;
    }
    return spawnOpener(url);
}

bool LinkOpener::openFile(const std::string& absolutePath) {
    struct stat st {};
    const bool printableOnly = std::none_of(absolutePath.begin(), absolutePath.end(),
                                            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    // The tests run in order, so the disk is asked only about an absolute path without control
    // characters. stat follows symbolic links: a link to a regular file passes, a directory does
    // not.
    if (absolutePath.empty() || absolutePath.front() != '/' || !printableOnly || ::stat(absolutePath.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode)) {
        Log::error("LinkOpener: refused to open '" + printable(absolutePath) + "': not a file the game wrote");
        return false;
    }
    return spawnOpener(absolutePath);
}

bool LinkOpener::spawnOpener(const std::string& target) {
    if (auto& f = testOpener()) return f(target);
    const char* program = "xdg-open";
    // argv needs writable characters, hence the local copies; they have to last until posix_spawnp
    // returns.
    std::string arg0 = program;
    std::string arg1 = target;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno, so the log line is built
    // from rc.
    const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error(std::string("LinkOpener: could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // Reap the opener when it exits so it leaves no zombie; it usually hands the address to a
    // running browser and ends at once.
    std::thread([pid] {
        // A signal can interrupt the wait, which is then repeated; any other result ends the
        // thread.
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void LinkOpener::setOpenerForTests(std::function<bool(const std::string&)> opener) { testOpener() = std::move(opener); }

} // namespace engine
