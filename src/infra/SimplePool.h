#pragma once
// Pools of reusable copies keyed by their template object. Each copy carries a PoolMember
// naming its pool; freed copies wait on a stack, last freed on top. A pool holds its template
// through a Ref: once the template is destroyed, a new object that happens to reuse its
// address gets a fresh pool. Pools are shared with their members, so a replaced pool outlives
// the copies it made.
#include <map>
#include <memory>
#include <stack>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class SimplePool {
public:
    /// Stack capacity of a pool created on demand.
    static constexpr int DEFAULT_POOL_SIZE = 3;

    class Pool : public std::enable_shared_from_this<Pool> {
    public:
        /// A pool of copies of `prefab`, with room for `initialQty` free copies.
        Pool(platform::GameObject& prefab, int initialQty);

        /// A free copy, else a new one named "<template> (<n>)", placed at `pos` (world, m)
        /// with rotation `rot` and activated; null once the template is gone and no copy is
        /// left.
        platform::GameObject* Spawn(const glm::vec3& pos, const glm::quat& rot);
        /// Deactivates `obj` and puts it on top of the free stack.
        void Despawn(platform::GameObject& obj);
        /// The template copied by this pool (empty once destroyed).
        const platform::Ref<platform::GameObject>& Template() const { return template_; }

        /// Number for the next created copy's name.
        int nextId = 1;

    private:
        std::vector<platform::Ref<platform::GameObject>> inactive_;
        platform::Ref<platform::GameObject> template_;
    };

    /// Added to every copy a pool creates: the pool it goes back to.
    class PoolMember : public platform::Component {
    public:
        std::shared_ptr<Pool> myPool;
    };

    /// Creates `prefab`'s pool with room for `qty` free copies unless it has one.
    static void Init(platform::GameObject& prefab, int qty = DEFAULT_POOL_SIZE);
    /// Creates `qty` copies up front and frees them, the last made on top of the stack.
    static void Preload(platform::GameObject& prefab, int qty);
    /// An active copy of `prefab` at `pos` (world, m) with rotation `rot`.
    static platform::GameObject* Spawn(platform::GameObject& prefab, const glm::vec3& pos,
                                       const glm::quat& rot);
    /// Frees a pooled copy; anything else is destroyed, with a warning.
    static void Despawn(platform::GameObject& obj);

private:
    static std::map<const platform::GameObject*, std::shared_ptr<Pool>>& Pools();
};
