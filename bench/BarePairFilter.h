#pragma once
// The bare side's pair filter: Bullet's overlap-filter callback with the rules our world's pair
// filter applies to its bodies, read from Bullet's own fields (collision group and mask, flags,
// and the user index), so the bare broadphase forms and drops the pairs ours does.
#include <btBulletDynamicsCommon.h>

namespace bench {

/// Bits of a bare body's user index that the filter reads.
enum BareRole : int {
    ROLE_TAGGED = 1,         // the rules below apply; untagged pairs use group and mask only
    ROLE_TRIGGER = 2,        // reports overlaps only
    ROLE_RIGIDBODY = 4,      // belongs to a rigidbody (kinematic ones count)
    ROLE_HEARS_TRIGGERS = 8  // something on it hears triggers
};

/// Layer bit, the layers it collides with, and the role bits, of one of our bodies.
struct BareFilter {
    int group = 0, mask = 0, role = 0;
};

class BarePairFilter : public btOverlapFilterCallback {
public:
    /// Group: the body's layer bit; mask: the layers it collides with. A pair needs a dynamic
    /// body, or a trigger and a rigidbody; a trigger pair needs a side that hears triggers.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int ra = a->getUserIndex(), rb = b->getUserIndex();
        if (!(ra & rb & ROLE_TAGGED))
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        const bool trigger = (ra | rb) & ROLE_TRIGGER;
        if (trigger && !((ra | rb) & ROLE_HEARS_TRIGGERS)) return false;
        if (Dynamic(*a, ra) || Dynamic(*b, rb)) return true;
        return trigger && ((ra | rb) & ROLE_RIGIDBODY);
    }

private:
    static bool Dynamic(const btCollisionObject& o, int role) {
        return (role & ROLE_RIGIDBODY) && !(role & ROLE_TRIGGER) && !o.isStaticOrKinematicObject();
    }
};

}  // namespace bench
