// Look-ups by type and interface always walk the hierarchy depth first, parent before children.
#include <gtest/gtest.h>

#include "platform/scene/Lifetime.h"
#include "platform/scene/SceneProbes.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

using platform::GameObject;

// Reduces a result to its marks, so that one comparison checks both which components were found
// and in what order.
std::vector<int> Marks(const std::vector<IMarked*>& found) {
    std::vector<int> out;
    for (const IMarked* m : found) out.push_back(m->Mark());
    return out;
}

// root(Marker 1)
//   a(Probe 2, Marker 3)
//     a1(Marker 4)
//   off [inactive](Marker 5)
//     off1(Probe 6)
//   b(no components)
//     b1(Probe 7)
class HierarchyLookupTest : public ::testing::Test {
protected:
    // The members below have already created the objects when this body runs; it adds the
    // components. The marks are unique, so a number names one component in the tree above.
    HierarchyLookupTest() {
        PrepareSceneTestTypes();
        root.AddComponent<Marker>().mark = 1;
        a.AddComponent<Probe>().mark = 2;
        a.AddComponent<Marker>().mark = 3;
        GameObject::Create("a1", &a).AddComponent<Marker>().mark = 4;
        off.AddComponent<Marker>().mark = 5;
        GameObject::Create("off1", &off).AddComponent<Probe>().mark = 6;
        // Switches off the whole branch: off1 keeps its own active flag but is inactive through
        // its parent.
        off.SetActive(false);
        b1.AddComponent<Probe>().mark = 7;
    }

    // Must stay the first member. Members are initialised in the order of declaration, and the
    // objects below are created in the scene this fixture provides.
    SceneFixture f;
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root);
    GameObject& off = GameObject::Create("off", &root);
    GameObject& b = GameObject::Create("b", &root);
    GameObject& b1 = GameObject::Create("b1", &b);
};

TEST_F(HierarchyLookupTest, ComponentsInChildrenComeDepthFirstParentFirst) {
    // 5 and 6 are missing: the branch below "off" is skipped as a whole, including off1, whose own
    // flag is on.
    EXPECT_EQ(Marks(root.GetComponentsInChildren<IMarked>()), (std::vector<int>{1, 2, 3, 4, 7}));
    EXPECT_EQ(Marks(root.GetComponentsInChildren<IMarked>(true)),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 2u);
    // The starting object gets no exception: being inactive itself, it yields nothing unless
    // inactive objects are asked for.
    EXPECT_TRUE(off.GetComponentsInChildren<Marker>().empty());
    EXPECT_EQ(off.GetComponentsInChildren<Marker>(true).size(), 1u);
}

TEST_F(HierarchyLookupTest, ComponentInChildrenSkipsInactiveUnlessAsked) {
    b.AddComponent<Marker>().mark = 8;  // after the inactive branch in order
    ASSERT_NE(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>()->mark, 2);
    GameObject& lone = GameObject::Create("lone");
    GameObject& hidden = GameObject::Create("hidden", &lone);
    hidden.AddComponent<Marker>().mark = 20;
    GameObject::Create("shown", &lone).AddComponent<Marker>().mark = 21;
    // hidden comes before shown in child order, so the flag decides the answer: 20 with inactive
    // objects included, 21 without.
    hidden.SetActive(false);
    EXPECT_EQ(lone.GetComponentInChildren<Marker>()->mark, 21);
    EXPECT_EQ(lone.GetComponentInChildren<Marker>(true)->mark, 20);
    EXPECT_EQ(off.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(off.GetComponentInChildren<Probe>(true)->mark, 6);
    EXPECT_EQ(root.GetComponentInChildren<FieldHolder>(true), nullptr);
}

TEST_F(HierarchyLookupTest, ComponentInParentIsTheNearestOnTheWayUp) {
    GameObject& a1 = *a.Find("a1");
    EXPECT_EQ(a1.GetComponentInParent<Probe>()->mark, 2);
    EXPECT_EQ(a1.GetComponentInParent<Marker>()->mark, 4);  // itself first
    // b carries no components, so the search passes over it and ends at the root.
    EXPECT_EQ(b1.GetComponentInParent<Marker>()->mark, 1);
    // b1's own probe implements the interface and is nearer than the root's marker. The cast back
    // to Probe gives access to the mark field.
    EXPECT_EQ(dynamic_cast<Probe*>(b1.GetComponentInParent<IMarked>())->mark, 7);
    EXPECT_EQ(root.GetComponentInParent<Probe>(), nullptr);
    // The component forms go through the owner.
    const Probe& probe = *b1.GetComponent<Probe>();
    EXPECT_EQ(probe.GetComponentInParent<Marker>()->mark, 1);
    // Both calls must return the same pointer, not merely a component with an equal mark.
    EXPECT_EQ(probe.GetComponent<IMarked>(), b1.GetComponent<IMarked>());
}

TEST_F(HierarchyLookupTest, GetComponentFindsTheFirstOfTypeOrInterface) {
    EXPECT_EQ(a.GetComponent<IMarked>()->Mark(), 2);  // the probe comes first on "a"
    EXPECT_EQ(a.GetComponent<Marker>()->mark, 3);
    EXPECT_EQ(b.GetComponent<IMarked>(), nullptr);
}

TEST_F(HierarchyLookupTest, FindObjectOfTypeSearchesEveryLoadedSceneInOrder) {
    auto& scenes = f.Engine().Scenes();
    // This load destroys the fixture's objects, so root, a, off, b and b1 must not be used from
    // here on.
    ASSERT_TRUE(scenes.LoadScene("TestSceneA", platform::LoadSceneMode::Single));
    ASSERT_TRUE(scenes.LoadScene("TestSceneB", platform::LoadSceneMode::Additive));
    // The single load replaced the scene the fixture objects lived in.
    EXPECT_EQ(platform::FindObjectOfType<Marker>()->mark, 1);  // A/Hidden is inactive
    // With inactive objects included, the marker with 10 comes ahead of the one with 1, so the
    // first match changes.
    EXPECT_EQ(platform::FindObjectOfType<Marker>(true)->mark, 10);
    EXPECT_EQ(platform::FindObjectOfType<FieldHolder>()->count, 2);  // only in scene B
    EXPECT_EQ(Marks(platform::FindObjectsOfType<IMarked>()), (std::vector<int>{0, 1, 2}));

    GameObject& keeper = GameObject::Create("keeper");
    keeper.AddComponent<Marker>().mark = 30;
    platform::DontDestroyOnLoad(keeper);
    // The survivor scene is searched after the loaded ones, which puts 30 last.
    EXPECT_EQ(Marks(platform::FindObjectsOfType<IMarked>()), (std::vector<int>{0, 1, 2, 30}));
    EXPECT_EQ(platform::FindObjectOfType<Probe>()->label, "a");
}

}  // namespace
}  // namespace emberhold::test
