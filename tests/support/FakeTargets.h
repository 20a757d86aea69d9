#pragma once
// Minimal targets and player for level-controller tests: a fire that burns down by hand and a
// loose object that is finished from the start.
#include "core/ITarget.h"
#include "core/Player.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace emberhold::test {

class FakeFire : public platform::Component, public ITarget {
public:
    float volume = 1.0f;
    int stops = 0;
    bool EmptyFire() const override { return volume <= 0.0f; }
    glm::vec3 Position() const override { return GetTransform().Position(); }
    void Blow(glm::vec3) override {}
    void Stop() override { ++stops; }
    /// Puts the fire out and raises its destroy event, as a real fire does.
    void PutOut() {
        volume = 0.0f;
        OnTargetDestroy().Raise(*this);
    }
    static void Reflect(platform::TypeBuilder<FakeFire>& t) {
        t.Field("volume", &FakeFire::volume);
    }
};

class FakeProp : public platform::Component, public ITarget {
public:
    bool EmptyFire() const override { return true; }
    glm::vec3 Position() const override { return GetTransform().Position(); }
    void Blow(glm::vec3) override {}
    void Stop() override {}
};

class FakePlayer : public Player {
public:
    int inits = 0, stops = 0, plays = 0;
    bool dead = false;
    glm::vec3 Position() const override { return GetTransform().Position(); }
    bool Dead() const override { return dead; }
    void Stop() override { ++stops; }
    void Init() override { ++inits; }
    void Play() override { ++plays; }
};

/// Registers the fakes so fixture files can name them.
inline void RegisterFakes() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<FakeFire>("FakeFire");
    r.Register<FakeProp>("FakeProp");
    r.Register<FakePlayer>("FakePlayer");
}

}  // namespace emberhold::test
