/*
 * Tests a pool that fills a box with a grid of collectable hands, hides collected ones and later
 * puts the same objects back into empty cells. MakePool assembles the pool and its templates, a
 * test may then alter the settings, and the first step runs Start and lays out the grid. After
 * that the tests read the grid through At, collect hands directly or by walking a figure into one,
 * and step time on to reach the refill. Settings therefore have to be final before the first step.
 */
#include <algorithm>
#include <functional>
#include <set>

#include "characters/CharacterScene.h"
#include "characters/Hand.h"
#include "characters/HandPool.h"
#include "infra/CoolPool.h"
#include "platform/diagnostics/Trace.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Lifetime.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::GameObject;

namespace {

class HandPoolTest : public CharacterScene {
protected:
    // A pool over a box of `size` at the origin, with a hand template and a burst template,
    // both inactive children; Start has not run yet.
    HandPool& MakePool(const glm::vec3& size, float padding) {
        GameObject& o = Object("Yard", {0, 0, 0});
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        auto& pool = o.AddComponent<HandPool>();
        pool.box = &box;
        pool.padding = padding;
        // These are indices into colorList below, so with two colours only 0 and 1 are usable.
        pool.colors = {0, 1};
        pool.colorList = {{1, 0, 0, 1}, {0, 0, 1, 1}};
        GameObject& tmpl = Object("Hand Template", {0, 0, 0}, &o);
        tmpl.SetActive(false);
        auto& hand = tmpl.AddComponent<Hand>();
        hand.Renderer = &tmpl.AddComponent<platform::MeshRenderer>();
        auto& trigger = tmpl.AddComponent<platform::SphereCollider>();
        trigger.radius = 0.4f;
        trigger.isTrigger = true;
        pool.element = &hand;
        GameObject& burst = Object("Burst", {0, 0, 0}, &o);
        burst.SetActive(false);
        burst.AddComponent<platform::ParticleEffect>();
        pool.collectEffect = &burst;
        return pool;
    }

    // Every hand the pool made, active or not.
    static std::vector<Hand*> Hands(const HandPool& pool) {
        std::vector<Hand*> all = pool.Owner().GetComponentsInChildren<Hand>(true);
        // The search includes inactive objects and so also finds the template. It is dropped here
        // because its Pool does not point at this pool, which leaves only hands the pool made.
        std::erase_if(all, [&](const Hand* h) { return h->Pool.Get() != &pool; });
        return all;
    }

    // Collects the hands the grid cells hold. As a set it counts a hand once even if two cells
    // named it, so a size of 8 for a 4 x 2 grid also proves that the hands are distinct.
    static std::set<Hand*> Shown(const HandPool& pool) {
        std::set<Hand*> shown;
        for (int c = 0; c < pool.Width(); ++c)
            for (int r = 0; r < pool.Height(); ++r)
                if (Hand* h = pool.At(c, r)) shown.insert(h);
        return shown;
    }

    static void ExpectPainted(const HandPool& pool, const Hand& hand) {
        // The range checks come first because Color is used as an index below. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_GE(hand.Color, 0);
        ASSERT_LT(hand.Color, static_cast<int>(pool.colorList.size()));
        EXPECT_EQ(hand.Renderer->material.color, pool.colorList[static_cast<size_t>(hand.Color)]);
    }
};

}  // namespace

TEST_F(HandPoolTest, ABoxOf9By5WithPadding2GivesFourColumnsAndTwoRowsOfHands) {
    // Cells are counted by rounding down: 9 / 2 gives 4 columns and 5 / 2 gives 2 rows. The box is
    // then shared out evenly, 9 / 4 = 2.25 m by 5 / 2 = 2.5 m, so the spacing is wider than the
    // padding. Hands sit at cell centres, the first at x = -4.5 + 1.125 = -3.375 and z = -2.5 +
    // 1.25 = -1.25.
    HandPool& pool = MakePool({9, 1, 5}, 2.0f);
    f.Step();
    EXPECT_EQ(pool.Width(), 4);
    EXPECT_EQ(pool.Height(), 2);
    EXPECT_FLOAT_EQ(pool.Space().x, 2.25f);
    EXPECT_FLOAT_EQ(pool.Space().y, 2.5f);
    EXPECT_FALSE(pool.box->Enabled());
    ASSERT_EQ(Shown(pool).size(), 8u);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 2; ++r) {
            const Hand& h = *pool.At(c, r);
            EXPECT_EQ(h.Coordinate, glm::ivec2(c, r));
            EXPECT_EQ(h.Pool.Get(), &pool);
            ExpectPainted(pool, h);
            const glm::vec3 at = h.GetTransform().Position();
            EXPECT_NEAR(at.x, -4.5f + 2.25f * (static_cast<float>(c) + 0.5f), 1e-4f);
            EXPECT_NEAR(at.z, -2.5f + 2.5f * (static_cast<float>(r) + 0.5f), 1e-4f);
        }
    }
}

TEST_F(HandPoolTest, UnusableSettingsAreReportedOnceAndShowNothing) {
    struct Case {
        const char* name;
        glm::vec3 size;
        float padding;
        std::function<void(HandPool&)> spoil;
        const char* error;
    };
    // Each row breaks one thing. In the first, 1.5 / 2 rounds down to 0 columns, so there is no
    // grid although the depth of 9 would give 4 rows.
    const Case cases[] = {
        {"box smaller than padding", {1.5f, 1, 9}, 2.0f, nullptr, "no usable grid"},
        {"padding zero", {9, 1, 5}, 0.0f, nullptr, "no usable grid"},
        {"padding negative", {9, 1, 5}, -1.0f, nullptr, "no usable grid"},
        {"no box", {9, 1, 5}, 2.0f, [](HandPool& p) { p.box = nullptr; }, "no box"},
        {"empty colorList",
         {9, 1, 5},
         2.0f,
         [](HandPool& p) { p.colorList.clear(); },
         "colorList is empty"},
        {"empty colors", {9, 1, 5}, 2.0f, [](HandPool& p) { p.colors.clear(); }, "no usable index"},
        {"no template",
         {9, 1, 5},
         2.0f,
         [](HandPool& p) { p.element = nullptr; },
         "no hand template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        HandPool& pool = MakePool(c.size, c.padding);
        // Spoiling has to happen before the first step, since Start reads the settings then.
        if (c.spoil) c.spoil(pool);
        // Stepping for 12 s rather than one frame gives an error raised on every update the chance
        // to show up more than once.
        f.StepSeconds(12.0f);
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(log.HasError({"Yard", c.error}));
        EXPECT_TRUE(Hands(pool).empty());
        EXPECT_EQ(pool.At(0, 0), nullptr);
        platform::Destroy(pool.Owner());
        f.Step();
    }
}

TEST_F(HandPoolTest, ColourEntriesNamingNoColourAreReportedAndNeverDrawn) {
    LogCapture log;
    HandPool& pool = MakePool({9, 1, 5}, 2.0f);
    // With two colours, 7 and -2 name nothing and are removed, leaving {0, 1, 1}; the repeated 1
    // stays. The messages give positions in the list as authored, so -2 is still reported as entry
    // 3 although entry 1 goes too.
    pool.colors = {0, 7, 1, -2, 1};
    f.Step();
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_TRUE(log.HasError({"colors[1] = 7"}));
    EXPECT_TRUE(log.HasError({"colors[3] = -2"}));
    EXPECT_EQ(pool.colors, (std::vector<int>{0, 1, 1}));
    for (int round = 0; round < 3; ++round) {
        // Shown returns a set of its own, so emptying cells does not disturb this loop. Collecting
        // everything three times makes the pool pick colours again and again.
        for (Hand* h : Shown(pool)) h->OnCollect();
        f.StepSeconds(12.0f);
    }
    // Without this, an empty grid would let the loop below pass with nothing checked.
    ASSERT_FALSE(Shown(pool).empty());
    for (Hand* h : Shown(pool)) ExpectPainted(pool, *h);
}

TEST_F(HandPoolTest, CollectedHandsComeBackIntoEmptyCellsAndNoHandIsEverMadeAgain) {
    HandPool& pool = MakePool({9, 1, 5}, 2.0f);
    f.Step();
    const std::set<Hand*> first = Shown(pool);
    ASSERT_EQ(first.size(), 8u);
    for (int c = 0; c < 3; ++c) {
        Hand& h = *pool.At(c, 0);
        // OnCollect is called directly instead of through a touch, so the test hides the hand
        // itself.
        h.Owner().SetActive(false);
        h.OnCollect();
        h.OnCollect();  // a second collect neither queues it twice nor empties another cell
    }
    EXPECT_EQ(pool.WaitingCount(), 3u);
    EXPECT_EQ(Shown(pool).size(), 5u);

    f.StepSeconds(7.0f);  // no refill within 5 s + refreshTime of the start
    EXPECT_EQ(pool.WaitingCount(), 3u);
    f.StepSeconds(30.0f);
    EXPECT_EQ(pool.WaitingCount(), 0u);
    // Comparing pointers shows that the eight original objects are back, while the count of 8
    // rules out extra ones. A hand may return to a different cell, so the loop below checks its
    // Coordinate against the grid rather than against its old place.
    EXPECT_EQ(Shown(pool), first);
    EXPECT_EQ(Hands(pool).size(), 8u);
    for (Hand* h : first) {
        EXPECT_TRUE(h->Owner().ActiveInHierarchy());
        EXPECT_EQ(pool.At(h->Coordinate.x, h->Coordinate.y), h);
        ExpectPainted(pool, *h);
    }
}

TEST_F(HandPoolTest, AWalkingFigureCollectsAHandWithACoinSoundAndAPooledBurst) {
    TempDir d;
    platform::Trace::Open(d.File("t.jsonl"));
    Box("Ground", {0, -0.5f, 0}, {30, 1, 30});
    HandPool& pool = MakePool({9, 1, 5}, 2.0f);
    f.Step();
    Hand* target = pool.At(0, 0);
    ASSERT_NE(target, nullptr);
    const glm::vec3 at = target->GetTransform().Position();
    // The hand is at z = -1.25, so the walker starts at z = -4.05 and heads along the first
    // column. The second row at z = 1.25 is 5.3 m from the start, which leaves room to stop after
    // one hand.
    auto& walker = Figure("Walker", at + glm::vec3(0, 0, -2.8f));
    walker.SetMovementDirection({0, 0, 1});
    f.StepSeconds(0.8f);  // past the first row's hand, short of the second row's
    // Closed before the trace is read back from the file.
    platform::Trace::Close();

    EXPECT_FALSE(target->Owner().ActiveInHierarchy());
    EXPECT_EQ(pool.At(0, 0), nullptr);
    EXPECT_EQ(pool.WaitingCount(), 1u);
    const auto sounds = TraceReader(d.File("t.jsonl")).OfType("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["key"], Hand::COLLECT_SOUND);
    const auto& bursts = CoolPool::Instance()->pooledDict[HandPool::COLLECT_EFFECT_TAG];
    // Two bursts exist in the pool but only one may be active, so one collect plays one effect.
    EXPECT_EQ(bursts.size(), 2u);
    EXPECT_EQ(std::count_if(bursts.begin(), bursts.end(),
                            [](const auto& b) { return b->ActiveInHierarchy(); }),
              1);
}
