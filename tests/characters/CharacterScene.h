#pragma once
// A headless game scene built in code for the characters' tests: static boxes, walking
// figures (a movement base with a kinematic capsule on the character layer) and stepping.
#include <string>

#include <gtest/gtest.h>

#include "characters/IWalkingFigure.h"
#include "core/GameConst.h"
#include "platform/character/CharacterMovement.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace emberhold::test {

/// A stickman's stand-in: names a movement base and remembers what platforms tell it.
class FakeStickman : public platform::Component, public IWalkingFigure {
public:
    platform::CharacterMovement* movement = nullptr;
    Platform* platform = nullptr;
    int told = 0;

    platform::CharacterMovement* FigureMovement() override { return movement; }
    void SetPlatform(Platform* p) override {
        platform = p;
        ++told;
    }
};

class CharacterScene : public ::testing::Test {
protected:
    SceneFixture f;

    static int CharacterLayer() { return GameConst::Data().characterLayer; }

    /// A live object at `position` (world, m).
    static platform::GameObject& Object(const std::string& name, const glm::vec3& position,
                                        platform::GameObject* parent = nullptr, int layer = 0) {
        platform::GameObject& o = platform::GameObject::Create(name, parent);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        return o;
    }

    /// A box collider of `size` centred at `position`.
    static platform::BoxCollider& Box(const std::string& name, const glm::vec3& position,
                                      const glm::vec3& size, bool trigger = false,
                                      platform::GameObject* parent = nullptr) {
        auto& box = Object(name, position, parent).AddComponent<platform::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }

    /// A walking figure standing at `feet`, under `parent`, on `layer` (default: characters).
    static platform::CharacterMovement& Figure(const std::string& name, const glm::vec3& feet,
                                               platform::GameObject* parent = nullptr,
                                               int layer = -1) {
        platform::GameObject& o = Object(name, feet, parent, layer < 0 ? CharacterLayer() : layer);
        auto& movement = o.AddComponent<platform::CharacterMovement>();
        o.AddComponent<platform::CapsuleCollider>();
        o.AddComponent<platform::Rigidbody>().isKinematic = true;
        return movement;
    }
};

}  // namespace emberhold::test
