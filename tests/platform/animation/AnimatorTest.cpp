/*
 * Drives the Animator on the shipped stick figure and reads back state names, cycle times and bone
 * rotations. Parameters are set first, and the next Evaluate advances time, takes transitions and
 * writes the pose. Evaluate(0) is used throughout to refresh the pose without moving time on, so
 * that two poses differ only by the setting under test. The last test feeds the controller reader
 * faulty text directly, without a figure.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/scene/Transform.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        figure = &fixture.Spawn("Prefabs/StickFigure");
        animator = figure->GetComponentInChildren<Animator>();
        // The drawn bones show the animation alone, not the ragdoll following it.
        figure->GetComponentInChildren<ActiveRagdoll>()->mappingWeight = 0.0f;
    }

    /// How far up a bone that hangs at rest points, in its parent's frame (-1 down, 1 up).
    float Lift(const char* bone) {
        // The rest direction (0, -1, 0) is turned by the bone's local rotation and its height
        // taken: hanging gives -1, level 0, straight up 1.
        return (figure->Find(bone)->GetTransform().LocalRotation() * glm::vec3(0, -1, 0)).y;
    }
    glm::quat Rotation(const char* bone) {
        return figure->Find(bone)->GetTransform().LocalRotation();
    }

    // Declared before the fixture and the spawned figure, so complaints made while the figure
    // loads are captured too.
    emberhold::test::LogCapture log;
    emberhold::test::SceneFixture fixture;
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ShippedControllerBindsEveryBoneWithoutComplaint) {
    ASSERT_NE(animator, nullptr);
    fixture.Step(3);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->CurrentStateName(0), "Move");
    EXPECT_EQ(animator->CurrentStateName(1), "Empty");
    EXPECT_TRUE(animator->GetBool("OnGround")) << "the default from the asset";
}

TEST_F(AnimatorTest, DampedFloatsApproachTheirTargetWithoutOvershootAndZeroDampSetsAtOnce) {
    const float dt = 1.0f / 60.0f;
    float last = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        // The arguments are target, damp time and time passed. Each call moves the stored value
        // part of the way, so it must be repeated every frame.
        animator->SetFloat("velocity", 1.0f, 0.1f, dt);
        const float v = animator->GetFloat("velocity");
        EXPECT_GE(v, last);
        EXPECT_LE(v, 1.0f);
        last = v;
        // Six frames of 1/60 s make 0.1 s, exactly one damp time. The wide tolerance accepts 0.25
        // to 0.75, since the exact curve is not fixed here.
        if (frame == 6) {
            EXPECT_NEAR(v, 0.5f, 0.25f) << "about half way after one damp time";
        }
    }
    // After 60 frames, ten damp times, the value must be all but there.
    EXPECT_NEAR(last, 1.0f, 0.01f);
    animator->SetFloat("direction", 0.4f, 0.0f, dt);
    EXPECT_FLOAT_EQ(animator->GetFloat("direction"), 0.4f);
    animator->SetFloat("direction", -1.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("direction"), 0.4f) << "no time passed, no change";
}

TEST_F(AnimatorTest, ParametersSetBeforeTheFrameDriveItsTransitionsAndTriggersAreUsedOnce) {
    animator->SetBool("Crouch", true);
    animator->Evaluate(0.1f);
    // The current state is already the target while the blend towards it is still running.
    EXPECT_EQ(animator->CurrentStateName(0), "Crouch");
    EXPECT_TRUE(animator->IsInTransition(0));
    animator->Evaluate(0.3f);
    EXPECT_FALSE(animator->IsInTransition(0));
    // The new state's clock starts with the transition, so both calls count: 0.1 + 0.3 = 0.4 s, or
    // 0.2 of a cycle.
    EXPECT_NEAR(animator->GetNormalizedTime(0), 0.4f / 2.0f, 1e-4f) << "0.4 s of a 2 s cycle";

    animator->SetTrigger("happy");
    animator->Evaluate(0.05f);
    EXPECT_EQ(animator->CurrentStateName(1), "Happy");
    // 126 frames are 2.1 s, which with the first 0.05 s is enough for the gesture to end by
    // itself.
    for (int frame = 0; frame < 126; ++frame) animator->Evaluate(1.0f / 60.0f);
    EXPECT_EQ(animator->CurrentStateName(1), "Empty") << "leaves after four cycles";
    // A trigger that was still set would start Happy again in this extra step.
    animator->Evaluate(0.05f);
    EXPECT_EQ(animator->CurrentStateName(1), "Empty") << "the trigger was used up";

    // NaN must be refused on entry: once stored, it would spread through every later damped step.
    animator->SetFloat("velocity", std::nanf(""), 0.1f, 0.02f);
    EXPECT_TRUE(std::isfinite(animator->GetFloat("velocity")));
    EXPECT_TRUE(log.HasError({"\"velocity\" set to nan; ignored"}));
    animator->SetFloat("nope", 1.0f);
    animator->SetFloat("nope", 2.0f);
    EXPECT_EQ(
        std::count_if(log.warnings.begin(), log.warnings.end(),
                      [](const std::string& w) { return w.find("\"nope\"") != std::string::npos; }),
        1)
        << "an unknown parameter is reported once";
}

TEST_F(AnimatorTest, ArmsLayerMovesOnlyItsMaskedBonesByItsWeight) {
    animator->SetTrigger("happy");
    animator->Evaluate(0.5f);
    // Taken while the arms layer has full weight and compared after it is switched off. No time
    // passes in between, so a difference could come only from the layer reaching past its mask.
    const glm::quat leg = Rotation("StickFigureBody/Hips/RightUpperLeg");
    EXPECT_GT(Lift("StickFigureBody/Hips/Spine/RightUpperArm"), 0.5f) << "waving: the arm is up";

    animator->SetLayerWeight(1, 0.5f);
    animator->Evaluate(0.0f);
    const float half = Lift("StickFigureBody/Hips/Spine/RightUpperArm");
    EXPECT_GT(half, -0.5f);
    EXPECT_LT(half, 0.5f) << "half weight: half way between hanging and raised";

    animator->SetLayerWeight(1, 0.0f);
    animator->Evaluate(0.0f);
    EXPECT_LT(Lift("StickFigureBody/Hips/Spine/RightUpperArm"), -0.9f) << "layer off: idle arm";
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(Rotation("StickFigureBody/Hips/RightUpperLeg"), leg), 1.0f, 1e-5f)
        << "the legs are not in the arms' mask";
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    // The controller has two layers, so index 5 is out of range and reads as weight 0.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(5), 0.0f);
}

// At the idle's start the swings are 0, so each bone shows its base rotation alone; the pose
// must be bit for bit the rest pose turned by the full three-axis Euler rotation, including
// for bones that turn about one axis or none.
TEST_F(AnimatorTest, PoseIsExactlyTheRestPoseTurnedByTheBaseRotation) {
    struct Case {
        const char* bone;
        glm::vec3 degrees;
    };
    const Case cases[] = {
        {"StickFigureBody/Hips", {0, 0, 0}},
        {"StickFigureBody/Hips/Spine", {2, 0, 0}},
        {"StickFigureBody/Hips/LeftUpperLeg", {0, 0, -2}},
        {"StickFigureBody/Hips/LeftUpperLeg/LeftLowerLeg", {3, 0, 0}},
        {"StickFigureBody/Hips/Spine/RightUpperArm", {0, 0, 8}},
    };
    // The rest rotations must be read before Evaluate, which overwrites them with the pose.
    std::vector<glm::quat> rest;
    for (const Case& c : cases) rest.push_back(Rotation(c.bone));
    animator->Evaluate(0.0f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The base rotation is multiplied on the right, so it turns the bone about its own rest
        // axes, not its parent's.
        const glm::quat expected = glm::normalize(rest[i] * Transform::Euler(cases[i].degrees));
        const glm::quat got = Rotation(cases[i].bone);
        // Components are compared with exact equality, so even a rounding change in how the
        // rotation is built fails here.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(got[k], expected[k]) << cases[i].bone << " " << k;
    }
}

// The shipped walk blend: idle (2.4 s) at 0, walk (1 s) at 0.5, run (0.66 s) at 1.
TEST_F(AnimatorTest, ABlendStateMixesTheTwoMotionsAroundItsValue) {
    struct Case {
        float velocity, length;
    };
    // Cycle lengths mix like the poses: 0.25 lies half way between idle and walk, (2.4 + 1) / 2 =
    // 1.7, and 0.75 half way between walk and run, (1 + 0.66) / 2 = 0.83. Values below 0 or above
    // 1 use the end motion alone.
    for (const Case c : {Case{-1.0f, 2.4f},
                         {0.0f, 2.4f},
                         {0.25f, 1.7f},
                         {0.75f, 0.83f},
                         {1.0f, 0.66f},
                         {3.0f, 0.66f}}) {
        animator->SetFloat("velocity", c.velocity);
        // Only the advance is compared, because the cycle position carries over from one case to
        // the next. At 0.25 it is 0.1 / 1.7, about 0.059.
        const float before = animator->GetNormalizedTime(0);
        animator->Evaluate(0.1f);
        EXPECT_NEAR(animator->GetNormalizedTime(0) - before, 0.1f / c.length, 1e-4f) << c.velocity;
    }
    // Time stands still between the calls, so the three poses share one moment of the cycle and
    // differ only by blend.
    const auto legAt = [&](float velocity) {
        animator->SetFloat("velocity", velocity);
        animator->Evaluate(0.0f);
        return Rotation("StickFigureBody/Hips/RightUpperLeg");
    };
    const glm::quat idle = legAt(0.0f), walk = legAt(0.5f), nearIdle = legAt(0.1f);
    // The sign is dropped because q and -q are the same rotation. A velocity of 0.1 is a fifth of
    // the way from idle at 0 to walk at 0.5.
    const float toIdle = std::abs(glm::dot(nearIdle, idle)),
                toWalk = std::abs(glm::dot(nearIdle, walk));
    EXPECT_LT(toIdle, 1.0f - 1e-6f) << "a fifth of the walk shows";
    EXPECT_GT(toIdle, toWalk) << "four fifths of the idle";
}

TEST(AnimatorControllerTest, BadEntriesAreReportedWithFileAndPathAndSkipped) {
    emberhold::test::LogCapture log;
    const auto c = AnimatorController::Parse("Animations/Bad", R"({
      "parameters": [{"name": "speed"}, {"name": "speed"}, {"name": "go", "type": "trigger"},
                     {"name": "odd", "type": 3}],
      "motions": {"walk": {"length": 1, "bones": {"Leg": {"swing": [10, 0, 0]}}},
                  "broken": {"length": -1}},
      "layers": [{"name": "Base", "states": [
          {"name": "Walk", "motion": "walk"}, {"name": "Lost", "motion": "broken"},
          {"name": "Run", "blend": {"parameter": "go", "motions": []}}],
        "transitions": [{"from": "Walk", "to": "Nowhere", "conditions": [{"parameter": "go"}]},
                        {"from": "Walk", "to": "Walk", "conditions": [{"parameter": "speed", "mode": "trigger"}]},
                        {"to": "Walk", "conditions": [{"parameter": "go"}]}]},
        "not a layer"]})");
    // The second "speed" and the parameter with a numeric type are skipped, leaving "speed" and
    // "go".
    ASSERT_EQ(c->parameters.size(), 2u);
    ASSERT_EQ(c->motions.size(), 1u);
    ASSERT_EQ(c->layers.size(), 1u);
    // "Lost" falls with the motion it names, and "Run" because a trigger cannot steer a blend.
    // Only "Walk" stays.
    EXPECT_EQ(c->layers[0].states.size(), 1u);
    // Only the last transition survives. It has no "from", which is allowed, and its condition
    // fits the trigger it names.
    EXPECT_EQ(c->layers[0].transitions.size(), 1u);
    // Paths count positions in the source text, not in the kept lists: parameters[3] is reported
    // although only two parameters remain.
    for (const char* where :
         {"parameters[1]: \"speed\" is declared twice", "parameters[3].type",
          "motions.broken.length", "layers[0].states[1].motion: unknown motion \"broken\"",
          "layers[0].states[2].blend.parameter",
          "layers[0].transitions[0].to: unknown state \"Nowhere\"",
          "layers[0].transitions[1].conditions[0].mode", "layers[1]: expected an object"})
        EXPECT_TRUE(log.HasError({"Animations/Bad: ", where})) << where;
    // Text that is not JSON still yields a controller, just an empty one, so callers get an object
    // either way.
    EXPECT_TRUE(AnimatorController::Parse("Animations/Broken", "{\"layers\": [")->layers.empty());
    EXPECT_TRUE(log.HasError({"Animations/Broken", "not valid JSON"}));
}

}  // namespace
