#pragma once
// The desktop's address launcher: starts xdg-open directly (never through a shell) with the
// address as its one argument, and only for plain http(s) addresses.
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/system/UrlLauncher.h"

namespace platform {

class SpawnUrlLauncher : public UrlLauncher {
public:
    /// Starts xdg-open for a plain http(s) address; false (reported) for any other address or
    /// when it cannot start. Openers that finished are reaped first.
    bool Launch(const std::string& url) override;

private:
    std::vector<pid_t> children_;
    void ReapFinished();
};

}  // namespace platform
