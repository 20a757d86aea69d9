/*
 * Passes an address to the installed handler, or to xdg-open when there is none. The address check
 * belongs to the system path, so an installed handler receives the string as it came. Each started
 * opener's process id is kept until a later system open finds it finished.
 */
#include "screens/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/diagnostics/Log.h"

extern char** environ;

namespace emberhold {
namespace {

UrlOpener::Handler& InstalledHandler() {
    static UrlOpener::Handler handler;
    return handler;
}

// Openers started earlier; collected once they exit so none lingers as a zombie.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinished() {
    auto& children = Children();
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) {
                                      int status = 0;
                                      // With WNOHANG, waitpid gives 0 while the child still runs;
                                      // its id once collected, or -1 if it cannot be waited for,
                                      // both drop the entry.
                                      return waitpid(pid, &status, WNOHANG) != 0;
                                  }),
                   children.end());
}

}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (const Handler& handler = InstalledHandler()) return handler(url);
    return OpenWithSystem(url);
}

void UrlOpener::SetHandler(Handler handler) {
    InstalledHandler() = std::move(handler);
}

bool UrlOpener::IsWebAddress(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    return web && std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 127; });
}

bool UrlOpener::OpenWithSystem(const std::string& url) {
    ReapFinished();
    if (!IsWebAddress(url)) {
        platform::Log::Error("not opening \"{}\": not a plain http(s) address", url.substr(0, 80));
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value here, not errno. Success means only that the opener
    // started; its exit status is not examined.
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
    if (error != 0) {
        platform::Log::Error("cannot start xdg-open for {}: {}", url, std::strerror(error));
        return false;
    }
    Children().push_back(pid);
    platform::Log::Info("opened {}", url);
    return true;
}

}  // namespace emberhold
