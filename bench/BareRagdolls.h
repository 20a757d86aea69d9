#pragma once
// The bare-Bullet side of the ragdoll benchmarks: the shipped stick-figure rig built and driven
// straight on Bullet, without the engine.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "BareBulletWorld.h"
#include "BarePairFilter.h"
#include "platform/time/Time.h"

namespace bench {

/// The physics step the ragdolls are stepped with (s).
constexpr float RAGDOLL_STEP = platform::Time::FIXED_STEP;
// How near its body a fallen figure's movement capsule rests (m), as the game's.
constexpr float FOLLOW_SLACK = 0.15f;

// One muscle of the rig as the prefab file describes it.
struct MuscleData {
    std::string name;
    btVector3 pivot;
    float mass = 1, drag = 0, angularDrag = 0, friction = 0.5f;
    float radius = 0.5f, height = 2;
    int direction = 1;
    btVector3 center{0, 0, 0};
    nlohmann::json joint;  // null for the root
};

btVector3 Vec(const nlohmann::json& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

std::vector<MuscleData> ReadRig() {
    std::ifstream in(std::string(EMBERHOLD_ASSETS_DIR) + "/Prefabs/StickFigure.json");
    const nlohmann::json prefab = nlohmann::json::parse(in);
    std::vector<MuscleData> out;
    for (const auto& object : prefab["children"][1]["children"]) {
        MuscleData m;
        m.name = object["name"];
        m.pivot = Vec(object["transform"]["position"]);
        for (const auto& c : object["components"]) {
            if (c["type"] == "Rigidbody") {
                m.mass = c["mass"];
                m.drag = c["drag"];
                m.angularDrag = c["angularDrag"];
            } else if (c["type"] == "CapsuleCollider") {
                m.radius = c["radius"];
                m.height = c["height"];
                m.direction = c["direction"];
                m.center = Vec(c["center"]);
                m.friction = c["friction"];
            } else if (c["type"] == "HingeJoint" || c["type"] == "ConeTwistJoint") {
                m.joint = c;
            }
        }
        out.push_back(std::move(m));
    }
    return out;
}

// The damping Bullet gets for "loses drag × dt of its velocity per step".
btScalar Damping(float drag) {
    return drag <= 0 ? 0
                     : static_cast<btScalar>(
                           1.0 - std::pow(1.0 + drag * RAGDOLL_STEP, -1.0 / RAGDOLL_STEP));
}

// A frame whose x is `axis` and y `secondary` made square to it.
btMatrix3x3 Basis(btVector3 axis, btVector3 secondary) {
    axis.normalize();
    btVector3 y = (secondary - axis * axis.dot(secondary)).normalized();
    const btVector3 z = axis.cross(y);
    return btMatrix3x3(axis.x(), y.x(), z.x(), axis.y(), y.y(), z.y(), axis.z(), y.z(), z.z());
}

/// Stick-figure ragdolls (bodies, shapes, masses, damping, friction and joints read from the
/// shipped rig prefab) on a static ground box (100 x 1 x 100 m with its top at 0 unless told
/// otherwise), each muscle driven toward its standing pose (at full pin and muscle weight
/// unless told otherwise), stepped straight on Bullet.
class BareRagdolls {
public:
    explicit BareRagdolls(const std::vector<glm::vec3>& spots,
                          const btVector3& groundHalfSize = btVector3(50, 0.5f, 50),
                          const btVector3& groundCenter = btVector3(0, -0.5f, 0))
        : world_(bare_.World()), groundShape_(groundHalfSize) {
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, &groundShape_);
        groundInfo.m_startWorldTransform.setOrigin(groundCenter);
        bodies_.push_back(std::make_unique<btRigidBody>(groundInfo));
        world_.addRigidBody(bodies_.back().get());
        const std::vector<MuscleData> rig = ReadRig();
        for (const MuscleData& m : rig) {
            const float half = std::max(m.height * 0.5f - m.radius, 0.0f) * 2;
            shapes_.push_back(m.direction == 0 ? std::unique_ptr<btCollisionShape>(
                                                     new btCapsuleShapeX(m.radius, half))
                                               : std::make_unique<btCapsuleShape>(m.radius, half));
        }
        for (const glm::vec3& s : spots) {
            spots_.emplace_back(s.x, s.y, s.z);
            AddFigure(rig, spots_.back());
        }
        figures_.resize(spots.size());
    }
    ~BareRagdolls() {
        for (auto& c : joints_) world_.removeConstraint(c.get());
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }

    /// The world the figures are in.
    btDiscreteDynamicsWorld& World() { return world_; }
    /// Takes the ground box out (for a caller that adds the level's own ground).
    void RemoveGround() {
        world_.removeRigidBody(bodies_.front().get());
        bodies_.erase(bodies_.begin());
    }
    /// Puts every muscle and movement capsule back into the world with `muscles` and
    /// `capsules` as their collision group, mask and filter role.
    void Filter(const BareFilter& muscles, const BareFilter& capsules) {
        for (Muscle& m : muscles_) Refilter(*m.body, muscles);
        for (Capsule& c : capsules_) Refilter(*c.body, capsules);
    }
    /// Adds `force` (N) over the next step to muscle `muscle` of figure `figure`.
    void Push(int figure, int muscle, const btVector3& force) {
        muscles_[static_cast<size_t>(figure * musclesPerFigure_ + muscle)].body->applyCentralForce(
            force);
    }
    /// Muscles in each figure.
    int MusclesPerFigure() const { return musclesPerFigure_; }
    /// Adds `force` (N) over the next step to muscle `muscle` of figure `figure`, at its joint.
    void PushAtJoint(int figure, int muscle, const btVector3& force) {
        const Muscle& m = muscles_[static_cast<size_t>(figure * musclesPerFigure_ + muscle)];
        m.body->applyForce(force, m.body->getWorldTransform().getBasis() * -m.center);
    }
    /// From the next step on every figure's standing pose moves at `velocity` (m/s, level).
    void Walk(const btVector3& velocity) { walk_ = velocity; }
    /// Drives figure `figure` from the next step on at `pin` and `muscle` weight (0..1, scaling
    /// the pin's and the muscles' stiffness as the engine's ragdoll does). Off balance its
    /// standing pose stops walking and follows its hips at the walking speed, as a movement
    /// capsule that follows a fallen body would, so the figure gets up where it lies.
    void SetDrive(int figure, float pin, float muscle, bool offBalance) {
        figures_[static_cast<size_t>(figure)] = {pin, muscle, offBalance};
    }
    /// Gives every figure a kinematic capsule of `radius` and `height` (caps included, m) with
    /// its bottom at the figure's feet, moved with the walking pose. It is in the broadphase
    /// but pairs with nothing, as a movement capsule that only sweeps would be.
    void AddCapsules(float radius, float height) {
        capsuleShape_ = std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
        for (const btVector3& spot : spots_) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, capsuleShape_.get());
            info.m_startWorldTransform.setOrigin(spot + btVector3(0, height * 0.5f, 0));
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(body.get(), btBroadphaseProxy::SensorTrigger, 0);
            capsules_.push_back({body.get(), info.m_startWorldTransform});
            bodies_.push_back(std::move(body));
        }
    }
    /// Carries every standing pose along, drives every muscle, moves the capsules and steps the
    /// world once.
    void Step() {
        for (size_t f = 0; f < figures_.size(); ++f) {
            Figure& figure = figures_[f];
            Carry(figure, muscles_[f * static_cast<size_t>(musclesPerFigure_)]);
            for (int i = 0; i < musclesPerFigure_; ++i)
                Drive(muscles_[f * static_cast<size_t>(musclesPerFigure_) + i], figure);
        }
        for (size_t i = 0; i < capsules_.size(); ++i)
            capsules_[i].body->setWorldTransform(
                btTransform(capsules_[i].start.getBasis(),
                            capsules_[i].start.getOrigin() + figures_[i].walked));
        world_.stepSimulation(RAGDOLL_STEP, 0);
    }
    /// Height of figure `figure`'s hip joint (m).
    float HipsHeight(int figure) const {
        const Muscle& m = muscles_[static_cast<size_t>(figure * musclesPerFigure_)];
        return (m.body->getWorldTransform() * -m.center).y();
    }

private:
    struct Muscle {
        btRigidBody* body;
        btTransform rest;  // centre-of-mass frame of the standing pose
        btVector3 center;  // capsule centre from the muscle's pivot
    };
    struct Capsule {
        btRigidBody* body;
        btTransform start;
    };
    struct Figure {
        float pin = 1, muscle = 1;
        bool offBalance = false;
        btVector3 walked{0, 0, 0};    // how far the standing pose has been carried
        btVector3 velocity{0, 0, 0};  // of the standing pose over the last step
    };

    void Refilter(btRigidBody& body, const BareFilter& filter) {
        world_.removeRigidBody(&body);
        body.setUserIndex(filter.role);
        world_.addRigidBody(&body, filter.group, filter.mask);
    }

    void AddFigure(const std::vector<MuscleData>& rig, const btVector3& spot) {
        std::map<std::string, btRigidBody*> byName;
        std::map<std::string, btTransform> pivots;
        for (size_t i = 0; i < rig.size(); ++i) {
            const MuscleData& d = rig[i];
            btVector3 inertia;
            shapes_[i]->calculateLocalInertia(d.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(d.mass, nullptr, shapes_[i].get(),
                                                          inertia);
            info.m_startWorldTransform.setOrigin(spot + d.pivot + d.center);
            info.m_friction = d.friction;
            info.m_linearDamping = Damping(d.drag);
            info.m_angularDamping = Damping(d.angularDrag);
            auto body = std::make_unique<btRigidBody>(info);
            world_.addRigidBody(body.get());
            muscles_.push_back({body.get(), body->getWorldTransform(), d.center});
            byName[d.name] = body.get();
            pivots[d.name] = btTransform(btMatrix3x3::getIdentity(), spot + d.pivot);
            bodies_.push_back(std::move(body));
            if (!d.joint.is_null()) AddJoint(d, *byName[d.name], byName, pivots);
        }
        musclesPerFigure_ = static_cast<int>(rig.size());
    }

    void AddJoint(const MuscleData& d, btRigidBody& own,
                  std::map<std::string, btRigidBody*>& byName,
                  std::map<std::string, btTransform>& pivots) {
        const nlohmann::json& j = d.joint;
        const std::string partnerPath = j["connectedBody"];
        const std::string partner = partnerPath.substr(partnerPath.rfind('/') + 1);
        btRigidBody& other = *byName[partner];
        const bool hinge = j["type"] == "HingeJoint";
        const btVector3 secondary = hinge ? btVector3(0, 1, 0) : Vec(j["swingAxis"]);
        btTransform frame(Basis(Vec(j["axis"]), secondary), pivots[d.name].getOrigin());
        const btTransform frameA = own.getWorldTransform().inverse() * frame;
        const btTransform frameB = other.getWorldTransform().inverse() * frame;
        std::unique_ptr<btTypedConstraint> c;
        if (hinge) {
            const btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
            auto h = std::make_unique<btHingeConstraint>(own, other, frameA * toZ, frameB * toZ);
            h->setLimit(glm::radians(j["lowerLimit"].get<float>()),
                        glm::radians(j["upperLimit"].get<float>()));
            c = std::move(h);
        } else {
            auto cone = std::make_unique<btConeTwistConstraint>(own, other, frameA, frameB);
            cone->setLimit(glm::radians(j["swingLimit2"].get<float>()),
                           glm::radians(j["swingLimit1"].get<float>()),
                           glm::radians(j["twistLimit"].get<float>()));
            c = std::move(cone);
        }
        world_.addConstraint(c.get(), true);
        joints_.push_back(std::move(c));
    }

    // Standing, the pose walks; off balance it goes after the hips (level), slowing within a
    // metre and resting within the slack, as the game's capsule does.
    void Carry(Figure& f, const Muscle& hips) const {
        btVector3 step = walk_ * RAGDOLL_STEP;
        if (f.offBalance) {
            btVector3 gap = hips.body->getCenterOfMassPosition() - hips.rest.getOrigin() - f.walked;
            gap.setY(0);
            const btScalar length = gap.length();
            step = length < FOLLOW_SLACK ? btVector3(0, 0, 0)
                                         : gap / length * std::min<btScalar>(1, length) *
                                               walk_.length() * RAGDOLL_STEP;
        }
        f.walked += step;
        f.velocity = step / RAGDOLL_STEP;
    }

    // The ragdoll's drive at the figure's pin and muscle weight, toward the standing pose where
    // it has been carried. Forces wake the body, as the engine's do: a driven figure never
    // sleeps.
    void Drive(Muscle& m, const Figure& f) {
        btRigidBody& b = *m.body;
        b.activate(true);
        const btTransform& t = b.getWorldTransform();
        if (f.pin > 0) {
            const float kp = 120.0f * f.pin, kd = 2.0f * std::sqrt(kp);
            const btVector3 pin = (m.rest.getOrigin() + f.walked - t.getOrigin()) * kp +
                                  (f.velocity - b.getLinearVelocity()) * kd -
                                  world_.getGravity() * f.pin;
            b.applyCentralForce(pin / b.getInvMass());
        }
        if (f.muscle <= 0) return;
        btQuaternion error = m.rest.getRotation() * t.getRotation().inverse();
        if (error.w() < 0) error = -error;
        const btVector3 v(error.x(), error.y(), error.z());
        const btScalar s = v.length();
        const btVector3 rotation =
            s > 1e-6f ? v / s * (2.0f * std::atan2(s, error.w())) : btVector3(0, 0, 0);
        const float ks = 400.0f * f.muscle;
        const btVector3 alpha = rotation * ks - b.getAngularVelocity() * (2.0f * std::sqrt(ks));
        b.applyTorque(b.getInvInertiaTensorWorld().inverse() * alpha);
    }

    bench::BareBulletWorld bare_;
    btDiscreteDynamicsWorld& world_;
    btBoxShape groundShape_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    std::vector<Muscle> muscles_;
    std::vector<btVector3> spots_;
    std::unique_ptr<btCapsuleShape> capsuleShape_;
    std::vector<Capsule> capsules_;
    std::vector<Figure> figures_;
    btVector3 walk_{0, 0, 0};
    int musclesPerFigure_ = 0;
};

}  // namespace bench
