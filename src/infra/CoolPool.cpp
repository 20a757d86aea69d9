/*
 * Hands out copies of template objects by tag and takes them back by deactivating them, so no
 * separate record of free copies is kept. Init has to run first for a tag: until then Spawn
 * returns null and Despawn does nothing. Spawn prefers the first inactive copy and lengthens the
 * list when it finds none.
 */
#include "infra/CoolPool.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/Lifetime.h"
#include "platform/tween/TweenRunner.h"

using platform::GameObject;
using platform::Ref;

void CoolPool::Init(const std::string& tag, GameObject* objectToPool, int size) {
    if (!objectToPool) {
        platform::Log::Error("CoolPool.Init('{}'): no object to pool; the tag is left as it was",
                             tag);
        return;
    }
    auto it = pooledDict.find(tag);
    if (it != pooledDict.end()) {
        auto& list = it->second;
        // Dead references have to go first, because the loop below dereferences every entry.
        std::erase_if(list, [](const Ref<GameObject>& copy) { return !copy; });
        for (const auto& copy : list) copy->SetActive(false);
    } else {
        it = pooledDict.emplace(tag, std::vector<Ref<GameObject>>{}).first;
        it->second.reserve(static_cast<size_t>(std::max(size, 1)));
    }
    templates_[tag] = objectToPool;
    // With 2 copies left and a size of 5, three inactive ones are added; a list already longer
    // than the size is not shortened.
    auto& list = it->second;
    while (static_cast<int>(list.size()) < size) list.emplace_back(&NewCopy(*objectToPool, false));
}

GameObject* CoolPool::Spawn(const std::string& tag) {
    const auto it = pooledDict.find(tag);
    if (it == pooledDict.end()) return nullptr;
    auto& list = it->second;
    // A copy awaiting destruction still resolves through its reference, so it is dropped
    // explicitly; otherwise it could be handed out and vanish soon after.
    std::erase_if(list,
                  [](const Ref<GameObject>& copy) { return !copy || copy->IsDestroyPending(); });
    for (const auto& copy : list) {
        if (copy->ActiveInHierarchy()) continue;
        copy->SetActive(true);
        return copy.Get();
    }
    // Everything is in use: the first copy (or, with none left, the template) is copied.
    const GameObject* original = list.empty() ? templates_[tag].Get() : list.front().Get();
    if (!original) {
        platform::Log::Error("CoolPool.Spawn('{}'): no copy and no template left to copy", tag);
        return nullptr;
    }
    GameObject& copy = NewCopy(*original, true);
    list.emplace_back(&copy);
    return &copy;
}

void CoolPool::Despawn(const std::string& tag, GameObject* objectToDespawn, float delay) {
    if (!objectToDespawn || !pooledDict.contains(tag)) return;
    if (delay <= 0.0f) {
        objectToDespawn->SetActive(false);
        return;
    }
    // The callback holds a reference instead of a raw pointer, so a copy destroyed during the
    // delay is simply skipped.
    platform::Engine::Current()
        .Tweens()
        .DelayedCall(delay,
                     [copy = Ref<GameObject>(objectToDespawn)] {
                         if (copy) copy->SetActive(false);
                     })
        ->SetTarget(Owner());
}

GameObject& CoolPool::NewCopy(const GameObject& original, bool active) {
    GameObject& copy = platform::Instantiate(original, &Owner());
    copy.SetActive(active);
    return copy;
}
