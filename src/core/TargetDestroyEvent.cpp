/*
 * Keeps keyed callbacks in order and passes them the target.
 */
#include "core/TargetDestroyEvent.h"

#include <algorithm>

void TargetDestroyEvent::Subscribe(const void* key, Callback callback) {
    subscribers_.push_back({key, std::move(callback)});
}

void TargetDestroyEvent::Unsubscribe(const void* key) {
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [key](auto& s) { return s.key == key; });
    if (it != subscribers_.end()) subscribers_.erase(it);
}

// A callback unsubscribed by an earlier one still runs in this raise, because the copy holds it;
// one subscribed meanwhile waits for the next.
void TargetDestroyEvent::Raise(ITarget& target) {
    const auto snapshot = subscribers_;  // a subscriber may unsubscribe while we call
    for (const auto& s : snapshot) s.callback(target);
}
