/*
 * Passes addresses to one process-wide launcher pointer, which Install sets and Open reads on each
 * call.
 */
#include "platform/system/UrlLauncher.h"

#include <algorithm>

#include "platform/diagnostics/Log.h"

namespace platform {
namespace {

UrlLauncher*& Installed() {
    static UrlLauncher* launcher = nullptr;
    return launcher;
}

}  // namespace

bool UrlLauncher::Open(const std::string& url) {
    if (UrlLauncher* launcher = Installed()) return launcher->Launch(url);
    Log::Info("no address launcher here; not opening {}", url.substr(0, 80));
    return false;
}

void UrlLauncher::Install(UrlLauncher* launcher) {
    Installed() = launcher;
}

bool UrlLauncher::IsWebAddress(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    // Where char is signed, bytes above 127 are negative and fail the first comparison; where it
    // is unsigned, they fail the second.
    return web && std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 127; });
}

}  // namespace platform
