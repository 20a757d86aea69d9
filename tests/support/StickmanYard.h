#pragma once
// A played level with a 20 x 20 m yard (its nav mesh, a fake player and a far fire), for
// stickman tests: spawn stickmen, hit them, read their trace lines.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/CharacterController.h"
#include "core/Gameplay.h"
#include "core/IAttacker.h"
#include "platform/diagnostics/Trace.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/GameObject.h"
#include "support/LevelScene.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

namespace emberhold::test {

/// An attacker of a chosen kind.
struct FakeAttacker : IAttacker {
    explicit FakeAttacker(AtackerType type) : kind(type) {}
    AtackerType kind;
    AtackerType GetAtackerType() const override { return kind; }
    void Blow(std::function<void()>) override {}
    void TakeDamage(IAttacker&, glm::vec3) override {}
};

class StickmanYard : public ::testing::Test {
protected:
    StickmanYard() {
        platform::NavMesh::ClearCache();
        Gameplay* game = LoadLevel(f, "StickmanYard");
        EXPECT_NE(game, nullptr);
        if (game) game->Play();
        platform::Trace::Open(dir.File("trace.jsonl"));
    }
    ~StickmanYard() override { platform::Trace::Close(); }

    /// A live copy of `prefab` named `name`, a dummy standing at `at`, after `settle` seconds.
    CharacterController& Spawn(const std::string& name, const glm::vec3& at,
                               const std::string& prefab = "Prefabs/Stickman",
                               float settle = 1.0f) {
        platform::GameObject& o = f.Spawn(prefab);
        o.SetName(name);
        auto* c = o.GetComponent<CharacterController>();
        c->isDummy = true;
        Move(*c, at);
        c->Init();
        f.StepSeconds(settle);
        return *c;
    }

    /// Puts the stickman's capsule, drawn figure and ragdoll at `at`.
    static void Move(CharacterController& c, const glm::vec3& at) {
        // The ragdoll's teleport moves the drawn figure, which rides on the capsule: put the
        // figure back on the capsule before moving that.
        platform::ActiveRagdoll& ragdoll = *c.Ragdoll();
        ragdoll.Teleport(at, glm::quat(1, 0, 0, 0));
        ragdoll.targetRoot->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        c.Character()->SetPosition(at);
    }

    /// The "stickman" events traced so far for `name`, in order.
    std::vector<std::string> Events(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& line : TraceReader(dir.File("trace.jsonl")).OfType("stickman"))
            if (line["name"] == name) out.push_back(line["event"].get<std::string>());
        return out;
    }

    TempDir dir;
    SceneFixture f;
};

}  // namespace emberhold::test
