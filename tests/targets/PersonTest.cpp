/*
 * Loads small levels, steps them frame by frame and checks how civilians change mood when fires go
 * out and how they walk. The fixture opens a trace file before it loads the level, so mood events
 * written during loading are captured as well; the mood test reads them back at its end. The
 * walking tests start play explicitly and then compare positions, paths and speeds. The test for a
 * level without a mesh builds its own scene, because it needs another level and a log capture.
 */
#include "targets/Person.h"

#include <gtest/gtest.h>

#include "characters/CustomAgentCharacter.h"
#include "core/Gameplay.h"
#include "platform/diagnostics/Trace.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/LevelScene.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

using namespace emberhold;
using namespace emberhold::test;

namespace {

struct Civilians : ::testing::Test {
    SceneFixture f;
    TempDir dir;
    Person* sad = nullptr;
    Person* calm = nullptr;
    FakeFire* fire = nullptr;

    void SetUp() override {
        platform::NavMesh::ClearCache();
        // A fatal assertion in SetUp makes the framework skip the test body, so the tests can use
        // the three pointers without checking them again.
        ASSERT_TRUE(platform::Trace::Open(dir.File("trace.jsonl")));
        Gameplay* game = LoadLevel(f, "CivilianRun");
        ASSERT_NE(game, nullptr);
        sad = game->Owner().Find("level/Neighbour")->GetComponent<Person>();
        calm = game->Owner().Find("level/Walker")->GetComponent<Person>();
        fire = FindFire(*game, "level/Neighbour/Fire");
        ASSERT_TRUE(sad && calm && fire);
    }
    void TearDown() override { platform::Trace::Close(); }

    // Returns the "name mood" pairs in the order they were traced. Closing the trace first
    // finishes the file before it is read, but also ends recording, so call this last in a test.
    std::vector<std::string> Moods() {
        platform::Trace::Close();
        std::vector<std::string> out;
        for (const auto& line : TraceReader(dir.File("trace.jsonl")).OfType("person"))
            out.push_back(line["name"].get<std::string>() + " " + line["mood"].get<std::string>());
        return out;
    }
};

}  // namespace

TEST_F(Civilians, ASadCivilianCheersOnceItsFiresAreOutAndOneWithoutFiresIsHappyAtOnce) {
    EXPECT_TRUE(calm->EmptyFire());
    EXPECT_TRUE(calm->happyMessage->ActiveSelf());
    EXPECT_FALSE(calm->sadMessage->ActiveSelf());
    EXPECT_FALSE(sad->EmptyFire());
    EXPECT_TRUE(sad->sadMessage->ActiveSelf());
    // The message objects are already right after loading; the happy flag is checked only once a
    // frame has run.
    f.Step();
    EXPECT_TRUE(calm->happy) << "cheers in its first frame";
    EXPECT_FALSE(sad->happy);
    // Taken while the fire still burns, so the later comparison shows that cheering lowers the
    // weight.
    const float mapping = sad->Ragdoll()->mappingWeight;
    fire->PutOut();
    f.Step();
    EXPECT_TRUE(sad->happy);
    EXPECT_TRUE(sad->happyMessage->ActiveSelf());
    EXPECT_FALSE(sad->sadMessage->ActiveSelf());
    EXPECT_LT(sad->Ragdoll()->mappingWeight, mapping);
    // The extra second would expose a mood traced again on later frames, since the list must hold
    // exactly three entries.
    f.StepSeconds(1.0f);
    EXPECT_EQ(Moods(),
              (std::vector<std::string>{"Neighbour sad", "Walker happy", "Neighbour happy"}));
}

TEST_F(Civilians, WalkTheMeshToRandomPointsAndPickAgainOnArrival) {
    Gameplay::Instance()->Play();
    CustomAgentCharacter* figure = calm->Character();
    const glm::vec3 start = figure->Position();
    f.StepSeconds(1.0f);
    ASSERT_TRUE(figure->HasPath());
    const glm::vec3 first = calm->targetPosition;
    EXPECT_LE(std::abs(first.x), 12.0f);
    EXPECT_LE(std::abs(first.z), 12.0f);
    int picks = 0;
    glm::vec3 last = first;
    // A changed target counts as one arrival. The loop ends at the second change or after 2400
    // steps, so a stuck walker fails the count instead of hanging the test.
    for (int i = 0; i < 60 * 40 && picks < 2; ++i) {
        f.Step();
        if (calm->targetPosition != last) {
            ++picks;
            last = calm->targetPosition;
        }
    }
    EXPECT_EQ(picks, 2) << "arrived and chose again";
    EXPECT_GT(glm::length(figure->Position() - start), 1.0f);
    EXPECT_NEAR(figure->Position().y, 0.0f, 0.1f);
    EXPECT_NEAR(figure->maxWalkSpeed, calm->startSpeed * 0.7f, 1e-4f) << "landed on the mesh";
}

TEST_F(Civilians, ACivilianThatCannotWalkStandsButKeepsItsGroundAnimation) {
    CustomAgentCharacter* figure = calm->Character();
    f.StepSeconds(0.5f);  // landed where it was placed
    // Zeroed after the settling time, so that a speed assigned on landing cannot replace it, and
    // before play starts.
    figure->maxWalkSpeed = 0.0f;
    Gameplay::Instance()->Play();
    const glm::vec3 start = figure->Position();
    f.StepSeconds(2.0f);
    EXPECT_FALSE(figure->HasPath());
    EXPECT_LT(glm::length(figure->Position() - start), 0.1f);
    ASSERT_NE(calm->animator.Get(), nullptr);
    EXPECT_TRUE(calm->animator->GetBool("OnGround"));
}

TEST(CiviliansWithoutAMesh, WanderFreelyAfterOneWarningNamingTheLevel) {
    platform::NavMesh::ClearCache();
    SceneFixture f;
    // Must exist before the level loads, or a warning logged during loading would be missed.
    LogCapture log;
    Gameplay* game = LoadLevel(f, "CivilianNoMesh");
    ASSERT_NE(game, nullptr);
    Person* walker = game->Owner().Find("level/Walker")->GetComponent<Person>();
    ASSERT_NE(walker, nullptr);
    game->Play();
    const glm::vec3 start = walker->Character()->Position();
    f.StepSeconds(4.0f);
    EXPECT_GT(glm::length(walker->Character()->Position() - start), 1.0f) << "wanders";
    EXPECT_FALSE(walker->Character()->HasPath());
    // Each matching warning adds one and others are ignored, so both a missing and a repeated
    // warning fail.
    int warnings = 0;
    for (const auto& w : log.warnings)
        warnings += w.find("'level' has no navigation mesh") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}
