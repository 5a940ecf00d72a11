#pragma once
#include <functional>
#include <string>

namespace engine {

// Opens web pages and mail drafts in the desktop's own programs. Only http, https and mailto
// addresses are opened; anything else (file:, javascript:, a bare path, text with blanks or
// control characters) is refused with an error line, so text from configuration or content can
// never make it run something else. The address goes to the opener (xdg-open) as one element
// of an argument vector through posix_spawn: no shell ever reads it. Main thread only.
class LinkOpener {
public:
    // True when the address was accepted and the opener started (or the test opener took it);
    // false, with an error line, when it was refused or the opener could not be started.
    // The opener runs detached: whether the page actually opens is not reported.
    static bool open(const std::string& url);

    // Opens a file the game wrote (a saved picture) in the desktop's viewer: an absolute path to
    // an existing regular file without control characters, else refused with an error line.
    // The same opener and the same argument vector as links; tests' opener gets the path.
    static bool openFile(const std::string& absolutePath);

    // Whether `url` is an address this opener accepts (see above).
    static bool isAllowed(const std::string& url);

    // The address as a player would copy it by hand when it could not be opened: a mail link
    // without its scheme and the encoded subject the mail program would have filled in; any
    // other address as it is.
    static std::string shownForm(const std::string& url);

    // Replaces the desktop's opener for accepted addresses (tests record instead of opening);
    // an empty function restores it. Refused addresses never reach it.
    static void setOpenerForTests(std::function<bool(const std::string&)> opener);

private:
    // Starts xdg-open with `target` as its one argument (or hands it to the test opener).
    static bool spawnOpener(const std::string& target);
};

} // namespace engine
