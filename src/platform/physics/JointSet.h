#pragma once
// The Bullet constraints of one physics world's joints (engine-internal). A constraint lives
// only while both its bodies are in the world: a body leaving (rebuilt, switched kinematic,
// disabled, destroyed) drops every constraint on it, and the step ties them again from the
// joints' rest frames once the bodies are back.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace platform {

class Joint;
class PhysicsActor;
class Rigidbody;

class JointSet {
public:
    explicit JointSet(btDiscreteDynamicsWorld& world) : world_(world) {}
    ~JointSet();
    JointSet(const JointSet&) = delete;
    JointSet& operator=(const JointSet&) = delete;

    /// Starts tying `joint` at the next Tie.
    void Add(Joint& joint);
    /// Unties and forgets `joint`.
    void Remove(Joint& joint);
    /// Unties every joint on `body`, which is leaving the world.
    void Drop(const btRigidBody& body);
    /// Ties the joints whose bodies are all in the world; cheap when none waits.
    void Tie();

private:
    struct Entry {
        Joint* joint = nullptr;
        std::unique_ptr<btTypedConstraint> constraint;
    };

    static PhysicsActor* ActorOf(Rigidbody* rb);
    void Untie(Entry& entry);
    bool TryTie(Entry& entry);

    btDiscreteDynamicsWorld& world_;
    std::vector<Entry> entries_;
    bool waiting_ = false;
};

}  // namespace platform
