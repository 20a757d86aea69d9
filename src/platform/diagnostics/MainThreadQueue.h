#pragma once
// Work handed from other threads (SDK callbacks, HTTP replies) to the main thread.
// The engine drains it once a frame, before input, so callbacks run between frames' logic.
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    /// Queues `fn` to run on the main thread at the start of the next frame; thread-safe.
    static void Post(std::function<void()> fn);
    /// Runs everything queued so far, in order; main thread only.
    static void Drain();
};

}  // namespace platform
