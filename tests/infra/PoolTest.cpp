/*
 * Checks the two object pools through what they hand out: CoolPool, which keeps lists of copies
 * under a string key, and SimplePool, which keeps copies per template object. Both must reuse
 * returned copies, grow when none is free and skip copies destroyed behind their back. Destruction
 * takes effect on a scene step, so tests that destroy something step the fixture before spawning
 * again.
 */
#include <gtest/gtest.h>

#include "infra/CoolPool.h"
#include "infra/SimplePool.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;
using platform::GameObject;

namespace {

// A Ref to a destroyed object tests false, so dead entries count as 0 instead of being
// dereferenced.
int ActiveCount(const std::vector<platform::Ref<GameObject>>& list) {
    int n = 0;
    for (const auto& copy : list) n += copy && copy->ActiveInHierarchy();
    return n;
}

// A pool service and a template to copy.
class CoolPoolTest : public ::testing::Test {
protected:
    // Members are built in this order, so the scene exists before the template and the pool
    // service are created in it.
    SceneFixture f;
    GameObject& puff = GameObject::Create("Puff");
    CoolPool& pool = *CoolPool::Instance();
};

}  // namespace

TEST_F(CoolPoolTest, PreparingTwiceKeepsTheCopiesAndFreesThemAll) {
    pool.Init("puff", &puff, 3);
    pool.Spawn("puff");
    pool.Spawn("puff");
    // Two of the three copies are still out here. The second Init must take them back, leaving 3
    // entries and not 6, all inactive and under the pool's own object.
    pool.Init("puff", &puff, 3);
    const auto& list = pool.pooledDict.at("puff");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(ActiveCount(list), 0);
    for (const auto& copy : list) EXPECT_EQ(copy->Parent(), &pool.Owner());
}

TEST_F(CoolPoolTest, SpawnReusesFreeCopiesAndGrowsWhenAllAreInUse) {
    pool.Init("puff", &puff, 3);
    GameObject* first = pool.Spawn("puff");
    pool.Despawn("puff", first, 0.0f);
    // With a delay of 0 the copy is free at once, so the next Spawn returns the same object. Two
    // more spawns use up all 3, and the one after makes a fourth.
    EXPECT_EQ(pool.Spawn("puff"), first);
    pool.Spawn("puff");
    pool.Spawn("puff");
    GameObject* fourth = pool.Spawn("puff");
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(pool.pooledDict.at("puff").size(), 4u);
    EXPECT_TRUE(fourth->ActiveInHierarchy());
    EXPECT_EQ(pool.Spawn("never prepared"), nullptr);
}

TEST_F(CoolPoolTest, DestroyedCopiesAreSkippedAndTheTemplateRefillsAnEmptyList) {
    pool.Init("puff", &puff, 2);
    for (const auto& copy : pool.pooledDict.at("puff")) platform::Destroy(*copy);
    f.Step();
    GameObject* again = pool.Spawn("puff");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "Puff");
    // The two dead entries are dropped and one new copy is made from the template: size 1, not 3.
    EXPECT_EQ(pool.pooledDict.at("puff").size(), 1u);

    platform::Destroy(*again);
    platform::Destroy(puff);
    f.Step();
    // Capturing starts only now, so the error found must come from the spawn that has neither a
    // copy nor a template left.
    LogCapture logs;
    EXPECT_EQ(pool.Spawn("puff"), nullptr);
    EXPECT_TRUE(logs.HasError({"puff", "no template"}));
}

TEST_F(CoolPoolTest, DelayedDespawnRunsOnScaledGameTime) {
    pool.Init("puff", &puff, 1);
    GameObject* copy = pool.Spawn("puff");
    platform::Time::SetTimeScale(0.5f);
    // At half speed, 0.5 s of game time takes 1 s, or 60 steps. After 54 steps 0.45 s have passed;
    // after 62, about 0.52 s.
    pool.Despawn("puff", copy, 0.5f);
    f.Step(54);  // 0.9 s of real time
    EXPECT_TRUE(copy->ActiveSelf());
    f.Step(8);
    EXPECT_FALSE(copy->ActiveSelf());
    // The time scale is global and would slow down later tests if it were left at 0.5.
    platform::Time::SetTimeScale(1.0f);
}

TEST(SimplePool, CopiesAreNumberedAndKeepTheirNamesWhenReused) {
    SceneFixture f;
    GameObject& mark = GameObject::Create("Mark");
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    GameObject* first = SimplePool::Spawn(mark, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    GameObject* second = SimplePool::Spawn(mark, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Mark (1)");
    EXPECT_EQ(second->Name(), "Mark (2)");
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(1, 2, 3));
    ASSERT_NE(first->GetComponent<SimplePool::PoolMember>(), nullptr);

    SimplePool::Despawn(*first);
    EXPECT_FALSE(first->ActiveSelf());
    GameObject* again = SimplePool::Spawn(mark, {4, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->Name(), "Mark (1)");
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->GetTransform().Position(), glm::vec3(4, 0, 0));
}

TEST(SimplePool, PreloadLeavesTheLastMadeOnTopAndDestroyedCopiesAreSkipped) {
    SceneFixture f;
    GameObject& mark = GameObject::Create("Mark");
    SimplePool::Preload(mark, 3);
    GameObject* top = SimplePool::Spawn(mark, {}, glm::quat(1, 0, 0, 0));
    // Preload makes copies 1, 2 and 3 and free copies are taken last in, first out, so 3 comes
    // first.
    EXPECT_EQ(top->Name(), "Mark (3)");
    GameObject* next = SimplePool::Spawn(mark, {}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(next->Name(), "Mark (2)");
    SimplePool::Despawn(*top);
    platform::Destroy(*top);
    f.Step();
    // Copy 3 was returned last and would be next, but it is destroyed, so 1 follows. Then nothing
    // is free and the new copy is numbered 4: numbers of dead copies are not given out again.
    EXPECT_EQ(SimplePool::Spawn(mark, {}, glm::quat(1, 0, 0, 0))->Name(), "Mark (1)");
    EXPECT_EQ(SimplePool::Spawn(mark, {}, glm::quat(1, 0, 0, 0))->Name(), "Mark (4)");
}

TEST(SimplePool, ForeignObjectsAreDestroyedWithAWarning) {
    SceneFixture f;
    GameObject& stray = GameObject::Create("Stray");
    const platform::Ref<GameObject> ref(&stray);
    LogCapture logs;
    // The stray carries no PoolMember, so there is no pool to return it to.
    SimplePool::Despawn(stray);
    f.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(logs.warnings,
              (std::vector<std::string>{
                  "Object 'Stray' wasn't spawned from a pool. Destroying it instead."}));
    EXPECT_TRUE(logs.errors.empty());
}

TEST(SimplePool, ANewTemplateNeverInheritsADestroyedOnesPool) {
    SceneFixture f;
    // Objects made and destroyed in turn often reuse an address: the pool must notice.
    for (int round = 0; round < 8; ++round) {
        // Alternating names expose a stale pool: a copy of the previous template would have the
        // wrong name, and a continued count would not give "(1)".
        GameObject& mark = GameObject::Create(round % 2 ? "Odd" : "Even");
        GameObject* copy = SimplePool::Spawn(mark, {}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), mark.Name() + " (1)");
        // The copy goes back before its template dies, so a pool wrongly matched by address would
        // have a free copy to hand out.
        SimplePool::Despawn(*copy);
        platform::Destroy(mark);
        f.Step();
    }
}
