#pragma once
// Deep copies of object trees: names, layers, tags, flags, local transforms and every registered
// component with its field values. References into the copied tree are remapped to the copies.
#include <memory>

namespace platform {

class GameObject;

class ObjectCloner {
public:
    /// A detached copy of `original` and its subtree (dormant until attached).
    static std::unique_ptr<GameObject> Clone(const GameObject& original);
};

}  // namespace platform
