/*
 * Collects changed objects in a list without duplicates: watchMarked_ on the object mirrors its
 * presence in marked_, so Mark and Forget must change both together.
 */
#include "platform/scene/ObjectWatcher.h"

#include <algorithm>

#include "platform/diagnostics/Log.h"
#include "platform/scene/GameObject.h"

namespace platform {

void ObjectWatcher::Watch(GameObject& obj) {
    if (obj.watcher_ && obj.watcher_ != this) {
        Log::Error("{}: already watched by another service; not watched", obj.Path());
        return;
    }
    obj.watcher_ = this;
    ++obj.watchCount_;
    if (obj.GetTransform().IsStale()) Mark(obj);
}

void ObjectWatcher::Unwatch(GameObject& obj) {
    // The watcher test comes first, so a call from another watcher leaves the count alone. After
    // two Watch calls, the first Unwatch lowers it to 1 and returns; the second releases the
    // object.
    if (obj.watcher_ != this || --obj.watchCount_ > 0) return;
    Forget(obj);
    obj.watcher_ = nullptr;
}

void ObjectWatcher::Clear() {
    for (GameObject* obj : marked_) {
        obj->GetTransform().LocalToWorldMatrix();
        obj->watchMarked_ = false;
    }
    marked_.clear();
}

void ObjectWatcher::Mark(GameObject& obj) {
    if (obj.watchMarked_) return;
    obj.watchMarked_ = true;
    marked_.push_back(&obj);
}

void ObjectWatcher::Forget(GameObject& obj) {
    if (!obj.watchMarked_) return;
    obj.watchMarked_ = false;
    marked_.erase(std::find(marked_.begin(), marked_.end(), &obj));
}

}  // namespace platform
