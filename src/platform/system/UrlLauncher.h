#pragma once
// Opens a web address outside the game (a browser, a store page). The runner installs the
// system's launcher; without one (headless runs, tests) an address is reported and not opened.
#include <string>

namespace platform {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    /// Hands `url` on; false (reported) when it could not.
    virtual bool Launch(const std::string& url) = 0;

    /// Opens `url` through the installed launcher; false without one or when it refused.
    static bool Open(const std::string& url);
    /// Installs `launcher` (not owned; null removes it).
    static void Install(UrlLauncher* launcher);
    /// True for an http or https address of printable ASCII without spaces.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace platform
