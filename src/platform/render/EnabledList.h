#pragma once
// The enabled instances of a component type, in the order they were enabled. Components add
// themselves in OnEnable and leave in OnDisable, so the drawing backend and look-ups such as
// Camera::Main never walk the scene tree.
#include <algorithm>
#include <vector>

namespace platform {

template <class T>
class EnabledList {
public:
    /// Appends `item` unless it is already listed.
    static void Add(T& item) {
        if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
    }
    /// Removes `item` if listed.
    static void Remove(T& item) { std::erase(items_, &item); }
    /// Every listed instance, oldest first.
    static const std::vector<T*>& Items() { return items_; }

private:
    static inline std::vector<T*> items_;
};

}  // namespace platform
