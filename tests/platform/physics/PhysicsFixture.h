#pragma once
// A headless engine with a few builders for physics scenes, stepped one physics step per frame,
// and a probe component that records the contact and trigger callbacks it hears.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/time/Time.h"

namespace emberhold::test {

/// Records every contact and trigger callback as "Kind:OtherObject".
class ContactProbe : public platform::Component {
public:
    std::vector<std::string> events;
    /// What the last OnCollisionEnter said.
    size_t enterContacts = 0;
    glm::vec3 enterNormal{0.0f};
    glm::vec3 enterRelativeVelocity{0.0f};
    platform::Rigidbody* enterRigidbody = nullptr;

    /// How many recorded events equal `event`.
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

protected:
    void OnCollisionEnter(const platform::Collision& c) override {
        Record("CollisionEnter", c);
        enterContacts = c.contacts.size();
        if (!c.contacts.empty()) enterNormal = c.contacts[0].normal;
        enterRelativeVelocity = c.relativeVelocity;
        enterRigidbody = c.rigidbody;
    }
    void OnCollisionStay(const platform::Collision& c) override { Record("CollisionStay", c); }
    void OnCollisionExit(const platform::Collision& c) override { Record("CollisionExit", c); }
    void OnTriggerEnter(platform::Collider& c) override { Record("TriggerEnter", c); }
    void OnTriggerStay(platform::Collider& c) override { Record("TriggerStay", c); }
    void OnTriggerExit(platform::Collider& c) override { Record("TriggerExit", c); }

private:
    void Record(const char* kind, const platform::Collision& c) {
        events.push_back(std::string(kind) + ":" + c.gameObject->Name());
    }
    void Record(const char* kind, platform::Collider& c) {
        events.push_back(std::string(kind) + ":" + c.Owner().Name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        platform::Log::SetQuiet(true);
        platform::RegisterPlatformComponents();
        engine = std::make_unique<platform::Engine>();
    }

    platform::PhysicsWorld& World() { return engine->Physics(); }

    /// Runs `steps` frames of one physics step each.
    void Steps(int steps) {
        for (int i = 0; i < steps; ++i) engine->Frame(platform::Time::FIXED_STEP);
    }

    /// An empty live object at `position` on `layer`.
    platform::GameObject& Object(const std::string& name, const glm::vec3& position, int layer = 0,
                                 platform::GameObject* parent = nullptr) {
        platform::GameObject& o = platform::GameObject::Create(name, parent);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        return o;
    }

    /// A box collider object; with `mass` > 0 it also gets a Rigidbody of that mass.
    platform::GameObject& Box(const std::string& name, const glm::vec3& position,
                              const glm::vec3& size, float mass = 0.0f, int layer = 0) {
        platform::GameObject& o = Object(name, position, layer);
        if (mass > 0.0f) o.AddComponent<platform::Rigidbody>().mass = mass;
        o.AddComponent<platform::BoxCollider>().size = size;
        return o;
    }

    /// A sphere collider object; with `mass` > 0 it also gets a Rigidbody of that mass.
    platform::GameObject& Ball(const std::string& name, const glm::vec3& position, float radius,
                               float mass = 0.0f, int layer = 0) {
        platform::GameObject& o = Object(name, position, layer);
        if (mass > 0.0f) o.AddComponent<platform::Rigidbody>().mass = mass;
        o.AddComponent<platform::SphereCollider>().radius = radius;
        return o;
    }

    /// The usual floor: a static 20 × 1 × 20 box whose top is at y = 0.
    platform::GameObject& Ground(int layer = 0) {
        return Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, 0.0f, layer);
    }

    /// Adds a ContactProbe to `o`.
    static ContactProbe& Probe(platform::GameObject& o) { return o.AddComponent<ContactProbe>(); }
    static platform::Rigidbody& Body(platform::GameObject& o) {
        return *o.GetComponent<platform::Rigidbody>();
    }
    static float Y(const platform::GameObject& o) { return o.GetTransform().Position().y; }

    std::unique_ptr<platform::Engine> engine;
};

}  // namespace emberhold::test
