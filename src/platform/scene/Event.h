#pragma once
// A list of callbacks raised together, in the order they were added. Listeners that may die
// before the source capture a Ref and check it, or remove themselves by id.
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds `listener`; returns an id for Remove.
    int Add(Listener listener) {
        entries_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    /// Removes the listener added under `id` (no effect when unknown).
    void Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
    }
    /// Calls every listener; ones added meanwhile wait for the next call.
    void Invoke(Args... args) {
        const size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) entries_[i].listener(args...);
    }
    /// Number of listeners.
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace platform
