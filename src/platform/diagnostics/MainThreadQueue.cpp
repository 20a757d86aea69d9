/*
 * Holds callbacks behind one mutex until the main thread takes the whole batch and runs it.
 */
#include "platform/diagnostics/MainThreadQueue.h"

namespace platform {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queued;
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(queueMutex);
    queued.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(queueMutex);
        // Running outside the lock lets a callback call Post; that work waits for the next Drain.
        ready.swap(queued);
    }
    for (auto& fn : ready) fn();
}

}  // namespace platform
