/*
 * Checks which addresses may be handed to the desktop and in what form they get there. A fake
 * opener records its arguments in a file, so the launch test goes through a real child process
 * without opening a browser. The active launcher is shared state set through UrlLauncher::Install,
 * so a test that installs a local launcher has to clear it again before that object goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/desktop/SpawnUrlLauncher.h"
#include "support/LogCapture.h"

using emberhold::test::LogCapture;
using platform::SpawnUrlLauncher;
using platform::UrlLauncher;

namespace {

// A stand-in xdg-open first on PATH that writes its arguments to a file.
struct FakeOpener {
    // The process id keeps test programs that run at the same time out of each other's directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("emberhold-opener-" + std::to_string(::getpid()));
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    FakeOpener() {
        std::filesystem::create_directories(dir);
        const auto script = dir / "xdg-open";
        // The script writes args.tmp and then renames it, so Arguments(), which polls for args,
        // cannot read a half-written file. printf repeats its format for each argument: two
        // arguments a and b would be recorded as a|b|.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" << (dir / "args").string()
                              << ".tmp\" && mv \"" << (dir / "args").string() << ".tmp\" \""
                              << (dir / "args").string() << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeOpener() {
        ::setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    // What the opener was given, once it ran (waits for the child, not for a time).
    std::string Arguments() const {
        const auto file = dir / "args";
        // Gives up after 1000 waits of 10 ms, about 10 seconds; the text is then empty and the
        // caller's comparison fails.
        for (int i = 0; i < 1000 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
};

}  // namespace

TEST(UrlLauncher, OnlyPlainWebAddressesGoToTheSystem) {
    for (const char* url : {"https://example.org/a?id=x%20y", "http://example.org"})
        EXPECT_TRUE(UrlLauncher::IsWebAddress(url)) << url;
    for (const char* url : {"file:///etc/passwd", "https://a b", "https://a\nb", "-https://x",
                            "javascript:alert(1)", "", "https://\x7f"})
        EXPECT_FALSE(UrlLauncher::IsWebAddress(url)) << url;
    LogCapture logs;
    SpawnUrlLauncher launcher;
    // Launch refuses by itself, so calling a launcher directly does not get round the check.
    EXPECT_FALSE(launcher.Launch("file:///etc/passwd"));
    EXPECT_TRUE(logs.HasError({"not a plain http(s) address"}));
}

TEST(UrlLauncher, TheAddressReachesTheOpenerAsOneArgumentUntouchedByAShell) {
    FakeOpener opener;
    SpawnUrlLauncher launcher;
    UrlLauncher::Install(&launcher);
    const std::string url = "https://example.org/a;b$(id)`id`&c=*";
    EXPECT_TRUE(UrlLauncher::Open(url));
    UrlLauncher::Install(nullptr);
    // One bar, at the very end, shows that a single argument arrived.
    EXPECT_EQ(opener.Arguments(), url + "|");
}

TEST(UrlLauncher, WithoutALauncherNothingOpens) {
    UrlLauncher::Install(nullptr);
    EXPECT_FALSE(UrlLauncher::Open("https://example.org"));
}
