// The link opener: which addresses it opens, and that an accepted one reaches the desktop's
// opener as one literal argument, with no shell in between.
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>

using engine::LinkOpener;

namespace {

TEST(PlatformLinkOpener, OnlyWebAndMailAddressesAreOpened) {
    std::vector<std::string> opened;
    // Replaces the desktop's opener, so nothing is launched and each address that passes the check
    // is recorded.
    LinkOpener::setOpenerForTests([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://www.example.com/letterbloom", true},
        {"HTTP://example.com", true},
        {"mailto:support@example.com?subject=Hi%20there", true},
        {"https://example.com/$(touch${IFS}x)", true},  // odd but one address; never reaches a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"mailto:", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nRefresh", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the error count to that case alone: none if accepted,
        // one if refused.
        engine::Log::Capture log;
        opened.clear();
        EXPECT_EQ(LinkOpener::open(c.url), c.allowed) << c.url;
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
        EXPECT_EQ(log.count(engine::LogLevel::Error), c.allowed ? 0 : 1) << c.url;
        if (!c.allowed) {
            // A refused address may hold a line break, as the "\nRefresh" case does, and must not
            // split the log entry in two.
            for (const auto& line : log.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << "one log line";
        }
    }
    LinkOpener::setOpenerForTests(nullptr);
}

TEST(PlatformLinkOpener, AnAddressThatCouldNotOpenIsShownAsAPlayerWouldTypeIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"mailto:support@example.com?subject=Hi%20there", "support@example.com"},
        {"MAILTO:help@example.com", "help@example.com"},
        {"https://www.example.com/a?b=c", "https://www.example.com/a?b=c"},
        {"mailto:", "mailto:"},
        {"", ""},
    };
    // For mail, the scheme in either letter case and the query are dropped. Web addresses stay
    // whole, and so does a bare "mailto:", which would otherwise show as nothing.
    for (const auto& [url, shown] : cases) EXPECT_EQ(LinkOpener::shownForm(url), shown) << url;
}

TEST(PlatformLinkOpener, TheAddressReachesTheOpenerAsOneLiteralArgument) {
    testing_support::TempDir dir;
    // A stand-in xdg-open early on PATH that writes down its arguments.
    const std::string script = dir.file("xdg-open");
    // The script writes the argument count, then each argument on its own line. It writes to a
    // temporary name and renames it, so the waiting loop cannot find a half-written file.
    engine::Files::writeTextAtomic(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$LB_OPENER_OUT.tmp\"\nmv \"$LB_OPENER_OUT.tmp\" \"$LB_OPENER_OUT\"\n");
    ::chmod(script.c_str(), 0755);
    const std::string out = dir.file("args.txt");
    const char* oldPath = std::getenv("PATH");
    // Copied because the pointer from getenv may not stay valid once setenv changes PATH.
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.path() + ":" + savedPath).c_str(), 1);
    ::setenv("LB_OPENER_OUT", out.c_str(), 1);

    // A shell would expand this and create the file "pwned". ${IFS} stands in for the blank, since
    // an address with a real one is refused.
    const std::string url = "https://example.com/$(touch${IFS}" + dir.file("pwned") + ")?a=1;b=`id`";
    EXPECT_TRUE(LinkOpener::open(url));
    // The opener runs on its own, so its output is awaited for up to 500 x 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !engine::Files::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));

    ::setenv("PATH", savedPath.c_str(), 1);
    ::unsetenv("LB_OPENER_OUT");
    auto args = engine::Files::readText(out);
    // The environment is put back before this point because a failed ASSERT leaves the test at
    // once.
    ASSERT_TRUE(args) << "the opener was started";
    EXPECT_EQ(*args, "1\n" + url + "\n");
    EXPECT_FALSE(engine::Files::exists(dir.file("pwned"))) << "nothing in the address was run";
}

} // namespace
