/*
 * Keeps one pool of reusable copies per prefab, looked up by the prefab's address, and hands out
 * the copy returned last. Spawn creates a missing pool on demand. Each new copy gets a PoolMember
 * that points to its pool, which lets Despawn return it without being told the prefab. A pool
 * lists only the copies waiting for reuse.
 */
#include "infra/SimplePool.h"

#include <algorithm>

#include "platform/diagnostics/Log.h"
#include "platform/scene/Lifetime.h"

using platform::GameObject;

SimplePool::Pool::Pool(GameObject& prefab, int initialQty) : template_(&prefab) {
    inactive_.reserve(static_cast<size_t>(std::max(initialQty, 1)));
}

GameObject* SimplePool::Pool::Spawn(const glm::vec3& pos, const glm::quat& rot) {
    GameObject* obj = nullptr;
    while (!obj && !inactive_.empty()) {
        // Copies die with their scene while they wait here: those are skipped.
        obj = inactive_.back().Get();
        inactive_.pop_back();
        // An object marked for destruction still resolves, but would disappear after being handed
        // out.
        if (obj && obj->IsDestroyPending()) obj = nullptr;
    }
    if (!obj) {
        if (!template_) {
            platform::Log::Error("SimplePool: the template of this pool was destroyed; no copy");
            return nullptr;
        }
        obj = &platform::Instantiate(*template_);
        obj->SetName(template_->Name() + " (" + std::to_string(nextId++) + ")");
        // The copy shares ownership, so its pool stays alive even after Init replaces the map
        // entry. This needs a pool already held by a shared pointer, as Init makes it.
        obj->AddComponent<PoolMember>().myPool = shared_from_this();
    }
    // A reused copy is still inactive here, so it takes its new pose before it is switched on.
    obj->GetTransform().SetPositionAndRotation(pos, rot);
    obj->SetActive(true);
    return obj;
}

void SimplePool::Pool::Despawn(GameObject& obj) {
    obj.SetActive(false);
    inactive_.emplace_back(&obj);
}

std::map<const GameObject*, std::shared_ptr<SimplePool::Pool>>& SimplePool::Pools() {
    static std::map<const GameObject*, std::shared_ptr<Pool>> pools;
    return pools;
}

void SimplePool::Init(GameObject& prefab, int qty) {
    auto& pools = Pools();
    const auto it = pools.find(&prefab);
    if (it != pools.end() && it->second->Template() == &prefab) return;
    // No pool, or one left by a destroyed template at the same address.
    pools[&prefab] = std::make_shared<Pool>(prefab, qty);
}

void SimplePool::Preload(GameObject& prefab, int qty) {
    Init(prefab, qty);
    std::vector<GameObject*> made;
    for (int i = 0; i < qty; ++i)
        if (GameObject* obj = Spawn(prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
            made.push_back(obj);
    // Returned only once all are made: giving each back at once would let the next Spawn reuse it,
    // and a quantity of 5 would leave a single copy.
    for (GameObject* obj : made) Despawn(*obj);
}

GameObject* SimplePool::Spawn(GameObject& prefab, const glm::vec3& pos, const glm::quat& rot) {
    Init(prefab, DEFAULT_POOL_SIZE);
    return Pools().at(&prefab)->Spawn(pos, rot);
}

void SimplePool::Despawn(GameObject& obj) {
    auto* member = obj.GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        platform::Log::Warn("Object '{}' wasn't spawned from a pool. Destroying it instead.",
                            obj.Name());
        platform::Destroy(obj);
        return;
    }
    member->myPool->Despawn(obj);
}
