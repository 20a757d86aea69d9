/*
 * Tests a platform in its two roles: giving random points inside an outline and keeping a list of
 * the figures that touch it. The outline tests call the platform directly without stepping. The
 * contact tests drop small bodies onto the roof, let physics settle, and compare the platform's
 * list with what the figure was told. Both sides must change together, on arrival and on leaving.
 */
#include <algorithm>

#include "characters/BaseCharacter.h"
#include "characters/CharacterScene.h"
#include "characters/Platform.h"
#include "platform/physics/Rigidbody.h"
#include "support/LogCapture.h"

using namespace emberhold;
using namespace emberhold::test;
using platform::GameObject;

namespace {

class PlatformTest : public CharacterScene {
protected:
    Platform& MakePlatform(std::vector<glm::vec3> outline, const glm::vec3& at = {0, 0, 0}) {
        auto& box = Box("Roof", at, {8, 0.5f, 8});
        auto& platform = box.Owner().AddComponent<Platform>();
        platform.points(std::move(outline));
        return platform;
    }

    // A body of a figure: a small dynamic box under `figure`, dropped onto the roof at `at`.
    GameObject& Limb(GameObject& figure, const std::string& name, const glm::vec3& at, int layer) {
        // The figure is the body's parent, and it is the parent that the platform is expected to
        // list, not the body.
        GameObject& o = Object(name, at, &figure, layer);
        o.AddComponent<platform::Rigidbody>().freezeRotation = true;
        o.AddComponent<platform::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
        return o;
    }

    static bool Lists(const Platform& p, const GameObject& figure) {
        const auto& c = p.Characters();
        return std::any_of(c.begin(), c.end(), [&](const auto& r) { return r.Get() == &figure; });
    }
};

}  // namespace

TEST_F(PlatformTest, RandomPointsOfAnLShapedOutlineStayInsideTheLAtHeightZero) {
    // An L of 4 x 4 m with the corner x > 2, z > 2 cut away, on a platform 3 m up.
    Platform& p =
        MakePlatform({{0, 3, 0}, {4, 3, 0}, {4, 3, 2}, {2, 3, 2}, {2, 3, 4}, {0, 3, 4}}, {2, 3, 2});
    bool leftArm = false, rightArm = false;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 q = p.RandomPositionWithinBounds();
        ASSERT_EQ(q.y, 0.0f);
        ASSERT_TRUE(q.x >= 0 && q.x <= 4 && q.z >= 0 && q.z <= 4) << q.x << ", " << q.z;
        ASSERT_FALSE(q.x > 2.0f + 1e-4f && q.z > 2.0f + 1e-4f) << q.x << ", " << q.z;
        // Points with z > 2.5 exist only in the arm where x is up to 2, and those with x > 2.5
        // only in the other. Reaching both shows that the draw covers the whole outline and not
        // just one of its triangles.
        leftArm = leftArm || q.z > 2.5f;
        rightArm = rightArm || q.x > 2.5f;
    }
    EXPECT_TRUE(leftArm && rightArm);
}

TEST_F(PlatformTest, AnUnusableOutlineIsReportedOnceAndPointsFallOnThePlatform) {
    // No points, too few, a repeated corner and crossing edges all have to fail. The fallback is
    // the platform's own position at height 0, so (5, 2, -3) gives (5, 0, -3) on each of the
    // twenty draws, with a single error.
    const std::vector<std::vector<glm::vec3>> outlines = {
        {},
        {{0, 0, 0}, {1, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 0}, {2, 0, 2}, {2, 0, 0}, {0, 0, 2}},  // crosses itself
    };
    for (size_t n = 0; n < outlines.size(); ++n) {
        SCOPED_TRACE(n);
        LogCapture log;
        Platform& p = MakePlatform(outlines[n], {5, 2, -3});
        for (int i = 0; i < 20; ++i) EXPECT_EQ(p.RandomPositionWithinBounds(), glm::vec3(5, 0, -3));
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(log.HasError({"Roof", "does not triangulate"}));
    }
}

TEST_F(PlatformTest, AFigureTouchingWithTwoBodiesIsListedOnceAndLeavesWhenEitherDoes) {
    // An empty outline is enough here, since the contact list does not depend on it.
    Platform& roof = MakePlatform({});
    GameObject& level = Object("Level", {0, 0, 0});
    GameObject& man = Object("Stickman", {0, 1, 0}, &level);
    auto& stickman = man.AddComponent<FakeStickman>();
    GameObject& foot = Limb(man, "Foot", {-1, 0.6f, 0}, CharacterLayer());
    Limb(man, "Hand", {1, 0.6f, 0}, CharacterLayer());
    f.StepSeconds(1.0f);
    ASSERT_EQ(roof.Characters().size(), 1u);
    EXPECT_TRUE(Lists(roof, man));
    EXPECT_EQ(stickman.platform, &roof);

    // Only the foot is lifted; the hand stays on the roof. The figure is still expected to leave
    // the list, because contacts are not counted per body.
    foot.GetTransform().SetPosition({-1, 6, 0});
    f.Step(3);
    EXPECT_TRUE(roof.Characters().empty());
    EXPECT_EQ(stickman.platform, nullptr);
}

// Each body lacks one condition: the first is on layer 0, the second has a parent without a
// figure, and the third carries a figure itself but has no parent.
TEST_F(PlatformTest, BodiesOffTheCharacterLayerOrWithoutAParentOrFigureAreIgnored) {
    Platform& roof = MakePlatform({});
    GameObject& level = Object("Level", {0, 0, 0});
    GameObject& wrongLayer = Object("Other", {0, 1, 0}, &level);
    wrongLayer.AddComponent<FakeStickman>();
    Limb(wrongLayer, "Foot", {-2, 0.6f, 0}, 0);
    GameObject& loose = Object("Loose", {0, 1, 0}, &level);
    Limb(loose, "Foot", {2, 0.6f, 0}, CharacterLayer());
    GameObject& root = Object("Root Body", {0, 0.6f, 2}, nullptr, CharacterLayer());
    root.AddComponent<FakeStickman>();
    root.AddComponent<platform::Rigidbody>();
    root.AddComponent<platform::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    f.StepSeconds(1.0f);
    EXPECT_TRUE(roof.Characters().empty());
    // The call count is checked because a null platform pointer would look the same if the figure
    // had been told null.
    EXPECT_EQ(root.GetComponent<FakeStickman>()->told, 0);
}

TEST_F(PlatformTest, AStickmanLearnsThePlatformItsBodiesTouch) {
    Platform& roof = MakePlatform({});
    GameObject& man = Object("Stickman", {0, 1, 0}, &Object("Level", {0, 0, 0}));
    auto& stickman = man.AddComponent<BaseCharacter>();
    stickman.isDummy = true;
    GameObject& foot = Limb(man, "Foot", {0, 0.6f, 0}, CharacterLayer());
    f.StepSeconds(1.0f);
    EXPECT_EQ(stickman.GetPlatform(), &roof);
    EXPECT_TRUE(Lists(roof, man));
    foot.GetTransform().SetPosition({0, 6, 0});
    f.Step(3);
    EXPECT_EQ(stickman.GetPlatform(), nullptr);
}
