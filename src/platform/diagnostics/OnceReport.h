#pragma once
// An error that a per-frame path reports the first time it happens and then keeps quiet about,
// so a broken reference does not flood the log sixty times a second.
#include <utility>

#include "platform/diagnostics/Log.h"

namespace platform {

class OnceReport {
public:
    /// Logs the error the first time; later calls log nothing.
    template <class... Args>
    void Error(fmt::format_string<Args...> f, Args&&... args) {
        if (reported_) return;
        reported_ = true;
        Log::Error(f, std::forward<Args>(args)...);
    }

private:
    bool reported_ = false;
};

}  // namespace platform
