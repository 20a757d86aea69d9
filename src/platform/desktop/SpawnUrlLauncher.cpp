/*
 * Starts one xdg-open child per accepted address without waiting for it, and keeps its process id
 * so that a later Launch can collect it.
 */
#include "platform/desktop/SpawnUrlLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/diagnostics/Log.h"

extern char** environ;

namespace platform {

void SpawnUrlLauncher::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means still running and stays listed; a collected child or an error (-1)
        // is dropped.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool SpawnUrlLauncher::Launch(const std::string& url) {
    ReapFinished();
    if (!IsWebAddress(url)) {
        Log::Error("not opening \"{}\": not a plain http(s) address", url.substr(0, 80));
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("cannot start xdg-open for {}: {}", url, std::strerror(error));
        return false;
    }
    // Success means only that the opener started; its exit status is not examined.
    children_.push_back(pid);
    Log::Info("opened {}", url);
    return true;
}

}  // namespace platform
