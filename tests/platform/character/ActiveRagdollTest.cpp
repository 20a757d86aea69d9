/*
 * Runs the stick figure's physical copy on a flat floor and checks how it relates to the drawn,
 * animated figure. Muscles are pinned towards the animated pose while the figure is balanced;
 * losing balance, Unpin or Kill lets them go limp, and the mapping weight decides how far the
 * drawn bones follow them. The balance behaviour moves between these states as the scene steps, so
 * most tests first let the figure settle.
 */
#include <gtest/gtest.h>

#include "platform/character/ActiveRagdoll.h"
#include "platform/character/BalanceBehaviour.h"
#include "platform/character/Muscle.h"
#include "platform/diagnostics/Trace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

using namespace platform;

namespace {

class ActiveRagdollTest : public ::testing::Test {
protected:
    ActiveRagdollTest() {
        GameObject& ground = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so its top, the floor, lies at y = 0 and heights
        // can be read as heights above ground.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {40, 1, 40};
        figure = &fixture.Spawn("Prefabs/StickFigure");
        ragdoll = figure->GetComponentInChildren<ActiveRagdoll>();
        balance = figure->GetComponentInChildren<BalanceBehaviour>();
    }

    Muscle& Hips() { return *ragdoll->GetMuscle(0); }
    float HipsHeight() { return Hips().GetTransform().Position().y; }
    GameObject& Bone(const char* path) { return *figure->Find(path); }

    emberhold::test::SceneFixture fixture;
    GameObject* figure = nullptr;
    ActiveRagdoll* ragdoll = nullptr;
    BalanceBehaviour* balance = nullptr;
};

TEST_F(ActiveRagdollTest, RigHasElevenLinkedMusclesInTheDocumentedOrder) {
    ASSERT_NE(ragdoll, nullptr);
    // Other tests here address muscles by number (0 hips, 5 spine, 6 head), so a changed order
    // would make them push or check the wrong part.
    const char* order[] = {"Hips",          "LeftUpperLeg",  "LeftLowerLeg", "RightUpperLeg",
                           "RightLowerLeg", "Spine",         "Head",         "LeftUpperArm",
                           "LeftLowerArm",  "RightUpperArm", "RightLowerArm"};
    ASSERT_EQ(ragdoll->MuscleCount(), 11);
    for (int i = 0; i < 11; ++i) {
        Muscle* m = ragdoll->GetMuscle(i);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Owner().Name(), order[i]);
        EXPECT_EQ(m->Index(), i);
        EXPECT_EQ(m->Ragdoll(), ragdoll);
        EXPECT_NE(m->Body(), nullptr);
    }
    // Indices just past either end give null instead of reading outside the list.
    EXPECT_EQ(ragdoll->GetMuscle(11), nullptr);
    EXPECT_EQ(ragdoll->GetMuscle(-1), nullptr);
    ASSERT_EQ(ragdoll->Behaviours().size(), 1u);
    EXPECT_EQ(ragdoll->Behaviours()[0].Get(), balance);
}

TEST_F(ActiveRagdollTest, PinnedFigureStandsAndAKilledOneCollapsesIntoTheDrawnFigure) {
    fixture.StepSeconds(2.0f);
    EXPECT_NEAR(HipsHeight(), 0.95f, 0.08f) << "pinned to the standing pose";
    EXPECT_EQ(balance->State(), BalanceState::Balanced);

    // The blend into limpness is much shorter than the 3 s that follow, which leaves the body time
    // to fall and come to rest.
    ragdoll->killBlendDuration = 0.2f;
    ragdoll->Kill();
    fixture.StepSeconds(3.0f);
    EXPECT_TRUE(ragdoll->IsDead());
    EXPECT_LT(HipsHeight(), 0.4f) << "limp muscles fall";
    EXPECT_NEAR(Bone("StickFigureBody/Hips").GetTransform().Position().y, HipsHeight(), 0.02f)
        << "mapping weight 1: the drawn hips are the physical ones";

    ragdoll->mappingWeight = 0.0f;
    // One step is enough: the drawn hips return to their standing height at once, while the
    // physical body still lies on the floor.
    fixture.Step(1);
    EXPECT_GT(Bone("StickFigureBody/Hips").GetTransform().Position().y, 0.8f)
        << "mapping weight 0: the drawn figure shows only the animation";
}

TEST_F(ActiveRagdollTest, BigPushLosesBalanceThenTheFigureGetsUp) {
    emberhold::test::TempDir dir;
    ASSERT_TRUE(Trace::Open(dir.File("trace.jsonl")));
    int lost = 0, regained = 0;
    balance->LoseBalance().Add([&] { ++lost; });
    balance->RegainBalance().Add([&] { ++regained; });
    // Getting up waits 1 s. The 5 push steps and the 50 steps after them last about 0.92 s, so the
    // figure is still down when its state is checked.
    balance->getUpDelay = 1.0f;
    fixture.StepSeconds(1.0f);
    for (int i = 0; i < 5; ++i) {
        // Hips, spine and head are pushed together so that the whole upper body is carried off its
        // pins, not a single part bent.
        for (int m : {0, 5, 6}) ragdoll->GetMuscle(m)->Body()->AddForce({800, 0, 0});
        fixture.Step(1);
    }
    float lowest = HipsHeight();
    // The lowest height is tracked over the whole fall, because the hips may bounce or roll and be
    // higher at the last step.
    for (int i = 0; i < 50; ++i) {
        fixture.Step(1);
        lowest = std::min(lowest, HipsHeight());
    }
    EXPECT_EQ(balance->State(), BalanceState::Unpinned);
    EXPECT_EQ(lost, 1);
    EXPECT_LT(lowest, 0.5f) << "unpinned, the figure falls over";
    fixture.StepSeconds(6.0f);
    EXPECT_EQ(balance->State(), BalanceState::Balanced);
    EXPECT_EQ(regained, 1);
    EXPECT_NEAR(HipsHeight(), 0.95f, 0.1f) << "back on its feet";
    // The trace must be closed before it is read back, so that its last lines are in the file.
    Trace::Close();

    std::vector<int> states;
    for (const auto& line :
         emberhold::test::TraceReader(dir.File("trace.jsonl")).OfType("balance")) {
        EXPECT_EQ(line["name"], figure->Name());
        states.push_back(line["state"].get<int>());
    }
    // One entry per state change: the fall, the stage in between and the return to balance. A
    // second fall or a repeated report would lengthen the list.
    EXPECT_EQ(states, (std::vector<int>{1, 2, 0}));
}

TEST_F(ActiveRagdollTest, UnpinLetsGoAtOnceAndTeleportCarriesThePhysicalCopy) {
    fixture.StepSeconds(1.0f);
    balance->Unpin();
    EXPECT_EQ(balance->State(), BalanceState::Unpinned);
    EXPECT_EQ(ragdoll->pinWeight, 0.0f);

    GameObject& body = Bone("StickFigureBody");
    // Where the hips stand relative to the figure before the move. Turned by the same 90 degrees,
    // it tells where they must be afterwards.
    const glm::vec3 offset = Hips().GetTransform().Position() - body.GetTransform().Position();
    ragdoll->Teleport({6, 0, 2}, Transform::Euler({0, 90, 0}));
    fixture.Step(1);
    EXPECT_NEAR(glm::length(body.GetTransform().Position() - glm::vec3(6, 0, 2)), 0.0f, 1e-4f);
    const glm::vec3 turned = Transform::Euler({0, 90, 0}) * offset;
    // The hips get a looser tolerance than the figure because they are unpinned and physics has
    // moved them for one step.
    EXPECT_NEAR(glm::length(Hips().GetTransform().Position() - (glm::vec3(6, 0, 2) + turned)), 0.0f,
                0.1f)
        << "the muscles keep their place relative to the figure";
}

TEST_F(ActiveRagdollTest, HitByALooseBodyIsReportedPerMuscleButNotBetweenItsOwnMuscles) {
    std::vector<MuscleHit> hits;
    for (int i = 0; i < ragdoll->MuscleCount(); ++i)
        ragdoll->GetMuscle(i)->Hit().Add([&](const MuscleHit& h) { hits.push_back(h); });
    fixture.StepSeconds(1.0f);
    // Contacts from settling on the floor are dropped, so only those from the ball's flight
    // onwards are judged.
    hits.clear();
    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetPosition({0, 1.3f, -1.5f});
    ball.AddComponent<Rigidbody>().mass = 3.0f;
    ball.AddComponent<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    // Without gravity the ball flies level at 1.3, spine height. At 10 units a second it covers
    // the 1.5 to the figure in about 0.15 s, well inside the half second allowed.
    ball.GetComponent<Rigidbody>()->useGravity = false;
    fixture.StepSeconds(0.5f);
    ASSERT_FALSE(hits.empty());
    // A hit between two of the figure's own muscles would show a bone's name here and fail.
    for (const MuscleHit& h : hits) EXPECT_TRUE(h.other == &ball || h.other->Name() == "Ground");
    EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](const MuscleHit& h) {
        return h.other == &ball && h.muscleIndex == 5;
    })) << "the spine muscle was hit";
}

}  // namespace

namespace {

TEST_F(ActiveRagdollTest, KinematicMuscleSticksToItsBoneWhileTheRestFalls) {
    Muscle& head = *ragdoll->GetMuscle(6);
    head.SetKinematic(true);
    EXPECT_TRUE(head.IsKinematic());
    ragdoll->Kill();
    ragdoll->killBlendDuration = 0.0f;
    // With no mapping the drawn head keeps to the animation. Otherwise it would follow the muscle,
    // and comparing the two would prove nothing.
    ragdoll->mappingWeight = 0.0f;
    fixture.StepSeconds(2.0f);
    EXPECT_NEAR(glm::length(head.GetTransform().Position() -
                            Bone("StickFigureBody/Hips/Spine/Head").GetTransform().Position()),
                0.0f, 0.02f);
    EXPECT_GT(HipsHeight(), 0.8f) << "the limp body hangs from the held head instead of falling";
}

TEST(ActiveRagdollSettingsTest, UnusableDriveSettingsAreReportedAndReplaced) {
    emberhold::test::LogCapture log;
    emberhold::test::SceneFixture fixture;
    GameObject& holder = GameObject::Create("Holder");
    // The holder is inactive while the component is added, so the bad values are in place before
    // activation checks them.
    holder.SetActive(false);
    auto& ragdoll = holder.AddComponent<ActiveRagdoll>();
    ragdoll.pinStrength = -5.0f;
    ragdoll.muscleStrength = std::nanf("");
    holder.SetActive(true);
    // A freshly built component supplies the expected defaults, so this test need not change when
    // they do.
    EXPECT_EQ(ragdoll.pinStrength, ActiveRagdoll().pinStrength);
    EXPECT_EQ(ragdoll.muscleStrength, ActiveRagdoll().muscleStrength);
    EXPECT_TRUE(log.HasError({"Holder", "ActiveRagdoll.pinStrength -5 must be 0 or more"}));
    EXPECT_TRUE(log.HasError({"Holder", "ActiveRagdoll.muscleStrength"}));
    EXPECT_TRUE(log.HasError({"Holder", "ActiveRagdoll has no targetRoot"}));
    // Stepping on shows that a ragdoll without a target root does not stop the scene from running.
    fixture.Step(2);
}

}  // namespace
