#pragma once
// Tells a service which of the objects it watches changed since it last looked: a new pose
// (its own or an ancestor's move), a new parent or a new layer. The physics world watches the
// objects its bodies and colliders stand on, so a step takes in only what changed instead of
// comparing every object.
//
// Marking hooks into the transform's stale flag: every watched transform that is stale is
// marked. Clear brings the marked transforms up to date before forgetting them, so a stale
// transform (whose later moves no longer reach its children) never hides an unmarked one.
#include <cstddef>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

class ObjectWatcher {
public:
    ObjectWatcher() = default;
    ObjectWatcher(const ObjectWatcher&) = delete;
    ObjectWatcher& operator=(const ObjectWatcher&) = delete;

    /// Starts watching `obj` (counted: each Watch needs an Unwatch). An object is watched by
    /// one watcher at a time; a stale object is marked at once.
    void Watch(GameObject& obj);
    /// Stops one Watch of `obj`.
    void Unwatch(GameObject& obj);
    /// True when `obj` changed since the last Clear.
    static bool IsMarked(const GameObject& obj) { return obj.watchMarked_; }
    /// Number of objects marked since the last Clear.
    size_t MarkedCount() const { return marked_.size(); }
    /// Brings every marked object's world pose up to date and forgets the marks.
    void Clear();

private:
    friend class GameObject;
    friend class Transform;

    void Mark(GameObject& obj);
    void Forget(GameObject& obj);

    std::vector<GameObject*> marked_;
};

}  // namespace platform
