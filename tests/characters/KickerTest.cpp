/*
 * Tests a launch pad that throws walking figures along its own forward direction and upwards. Pad
 * builds the trigger and its settings, and a figure or a loose body then enters it by walking or
 * falling. The tests read the resulting velocity, or the trace when nothing should happen.
 */
#include "characters/CharacterScene.h"
#include "characters/Kicker.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/Transform.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::GameObject;

namespace {

class KickerTest : public CharacterScene {
protected:
    KickerTest() { Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

    // A pad at `at` turned `yaw` degrees, launching straight up; layers in `mask`.
    Kicker& Pad(const glm::vec3& at, float yaw, uint32_t mask) {
        auto& trigger = Box("Pad", at, {2, 1, 2}, true);
        GameObject& pad = trigger.Owner();
        pad.GetTransform().SetRotation(platform::Transform::Euler({0, yaw, 0}));
        GameObject& up = Object("Up", at, &pad);
        auto& kicker = pad.AddComponent<Kicker>();
        kicker.up = &up;
        kicker.layerMask.value = mask;
        return kicker;
    }

    // A figure walking from the pad's south side onto it; its velocity once it is launched.
    glm::vec3 WalkOn(platform::CharacterMovement& figure) {
        figure.airControl = 0.0f;  // keeps the launched level velocity as the pad set it
        // Without gravity the launch speed of 15 is still whole when it is read.
        figure.gravityScale = 0.0f;
        figure.SetMovementDirection({0, 0, 1});
        for (int i = 0; i < 120; ++i) {
            f.Step();
            if (figure.Velocity().y > 1.0f) return figure.Velocity();
        }
        return figure.Velocity();
    }
};

}  // namespace

TEST_F(KickerTest, LaunchesAFigureAlongThePadsForwardAtOneMetrePerSecondPlus15Up) {
    // A yaw of 90 degrees turns the pad's forward from +z to +x. The figure arrives along +z, so a
    // velocity of (1, 15, 0) can only come from the pad, not from its walking.
    Pad({0, 0.5f, 3}, 90.0f, 1u << CharacterLayer());
    auto& figure = Figure("Jumper", {0, 0, 0});
    const glm::vec3 v = WalkOn(figure);
    EXPECT_NEAR(v.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v.y, 15.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    const glm::vec3 facing = figure.Rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f);
    EXPECT_LT(glm::distance(figure.MovementDirection(), glm::vec3(1, 0, 0)), 1e-5f);
}

TEST_F(KickerTest, AStickmansBodyLaunchesTheMovementItsFigureNames) {
    Pad({0, 0.5f, 3}, 0.0f, 1u << CharacterLayer());
    GameObject& root = Object("Stickman", {0, 0, 0}, &Object("Level", {0, 0, 0}));
    // The agent stands at x = 6, clear of the pad, so it can be launched only through the torso's
    // figure.
    auto& agent = Figure("Agent", {6, 0, 0}, &root);
    agent.gravityScale = 0.0f;
    root.AddComponent<FakeStickman>().movement = &agent;
    GameObject& torso = Object("Torso", {0, 2, 3}, &root, CharacterLayer());
    torso.AddComponent<platform::Rigidbody>();
    torso.AddComponent<platform::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
    for (int i = 0; i < 60 && agent.Velocity().y < 1.0f; ++i) f.Step();
    EXPECT_NEAR(agent.Velocity().y, 15.0f, 1e-3f);
    // Looser than in the walking test, because air control is not switched off here.
    EXPECT_NEAR(agent.Velocity().z, 1.0f, 0.2f);
}

TEST_F(KickerTest, BodiesOutsideTheMaskOrWithoutAFigureSetNothingOff) {
    TempDir d;
    platform::Trace::Open(d.File("t.jsonl"));
    Pad({0, 0.5f, 3}, 0.0f, 1u << 3);
    auto& walker = Figure("Walker", {0, 0, 0});
    EXPECT_LT(WalkOn(walker).y, 1.0f);

    // The full mask lets the crate's layer through, leaving the lack of a figure as the only
    // reason not to launch it.
    Pad({10, 0.5f, 3}, 0.0f, 0xFFFFFFFFu);
    GameObject& crate = Object("Crate", {10, 3, 3}, &Object("Level", {0, 0, 0}), CharacterLayer());
    crate.AddComponent<platform::Rigidbody>();
    crate.AddComponent<platform::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    f.StepSeconds(1.5f);
    platform::Trace::Close();
    EXPECT_TRUE(TraceReader(d.File("t.jsonl")).OfType("kick").empty());
    // At rest on the ground the crate's centre is at 0.25, half its size.
    EXPECT_LT(crate.GetTransform().Position().y, 1.0f);
}
