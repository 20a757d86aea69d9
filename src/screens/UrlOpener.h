#pragma once
// Opens a web address outside the game. On the desktop the system's opener (xdg-open) is
// started directly, never through a shell, with the address as its one argument; tests install
// a handler of their own instead.
#include <functional>
#include <string>

namespace emberhold {

class UrlOpener {
public:
    /// Receives the address; answers whether it could be handed on.
    using Handler = std::function<bool(const std::string& url)>;

    /// Hands `url` to the installed handler (the system opener unless replaced).
    static bool Open(const std::string& url);
    /// Replaces the handler; an empty one restores the system opener.
    static void SetHandler(Handler handler);
    /// Starts xdg-open for an http(s) address of printable characters without spaces; false
    /// (reported) for any other address or when it cannot start. Finished openers are reaped.
    static bool OpenWithSystem(const std::string& url);
    /// True for an http or https address of printable ASCII without spaces.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace emberhold
