#pragma once
// Ad events reach the game through the main-thread queue, as a phone SDK's callbacks do. Each
// queued event holds only a weak reference to its ad's handlers, so an ad object destroyed
// before the queue drains hears nothing.
#include <memory>

#include "platform/diagnostics/MainThreadQueue.h"
#include "platform/sdk/AdEvents.h"

namespace platform {

class AdEventQueue {
public:
    /// Queues a call of `events->*handler(args...)`; dropped if `events` is gone by then.
    template <class Handler, class... Args>
    static void Post(const std::shared_ptr<AdEvents>& events, Handler AdEvents::*handler,
                     Args... args) {
        MainThreadQueue::Post([weak = std::weak_ptr<AdEvents>(events), handler, args...] {
            const auto alive = weak.lock();
            if (!alive) return;
            const auto fn = (*alive).*handler;  // a copy: the handler may replace the handlers
            if (fn) fn(args...);
        });
    }
};

}  // namespace platform
