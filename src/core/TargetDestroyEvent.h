#pragma once
// The finish callback list of a target: raised in subscription order; subscribing twice runs a
// callback twice; unsubscribing removes one matching subscription.
#include <cstdint>
#include <functional>
#include <vector>

class ITarget;

class TargetDestroyEvent {
public:
    using Callback = std::function<void(ITarget&)>;

    /// Subscribes `callback` under `key` (the subscriber's identity, used to unsubscribe).
    void Subscribe(const void* key, Callback callback);
    /// Removes the first subscription made with `key`.
    void Unsubscribe(const void* key);
    /// Calls every subscriber in order with `target`; nothing when there are none.
    void Raise(ITarget& target);
    /// Number of subscriptions.
    size_t Count() const { return subscribers_.size(); }

private:
    struct Subscription {
        const void* key;
        Callback callback;
    };
    std::vector<Subscription> subscribers_;
};
