// Deferred destruction, deep copies with reference remapping, and survivors of scene loads.
#include <gtest/gtest.h>

#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneProbes.h"
#include "platform/time/Time.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

using platform::GameObject;
using platform::Ref;
using Hooks = std::vector<std::string>;

class DestroyTest : public ::testing::Test {
protected:
    // The member f is built before this body runs, so the scene fixture already exists when the
    // test types are prepared.
    DestroyTest() { PrepareSceneTestTypes(); }
    SceneFixture f;
};

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrame) {
    GameObject& obj = GameObject::Create("obj");
    Probe& probe = obj.AddComponent<Probe>();
    GameObject& child = GameObject::Create("child", &obj);
    child.AddComponent<Marker>().mark = 4;
    GameObject& grandchild = GameObject::Create("grandchild", &child);
    Probe& killer = GameObject::Create("killer").AddComponent<Probe>();
    // Refs turn empty once their target is gone, so they can still be asked after the frame. The
    // plain references obj, child and probe must not be touched after f.Step().
    Ref<GameObject> refObj(&obj), refChild(&child), refGrandchild(&grandchild);
    Ref<Probe> refProbe(&probe);
    bool sawAliveAfterDestroy = false;
    // The checks sit inside the hook because the state between the request and the end of the
    // frame can be seen only from within that frame. The result is carried out through the
    // captured flag.
    killer.onUpdate = [&](Probe& self) {
        platform::Destroy(obj);
        platform::Destroy(obj);  // a second request changes nothing
        sawAliveAfterDestroy = refObj && obj.IsDestroyPending() &&
                               obj.Find("child")->GetComponent<Marker>()->mark == 4;
        // The hook must fire in one frame only. The later f.Step(2) updates the killer again, and
        // by then obj no longer exists.
        self.onUpdate = nullptr;
    };
    f.Step();
    EXPECT_TRUE(sawAliveAfterDestroy);
    EXPECT_FALSE(refObj);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refGrandchild);
    EXPECT_FALSE(refProbe);
    // The doomed probe still ran its own hooks for the rest of that frame, then went once.
    EXPECT_EQ(HookLog::Of("obj"), (Hooks{"Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                         "OnDisable", "OnDestroy"}));
    // The log is not cleared in this test, so the count covers both the frame of the destruction
    // and these two further frames. The doubled request must not surface as a second OnDestroy.
    f.Step(2);
    EXPECT_EQ(HookLog::Count("obj.OnDestroy"), 1);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
    GameObject& obj = GameObject::Create("obj");
    Probe& first = obj.AddComponent<Probe>();
    // The label replaces the object's name in the hook log, which tells two probes on one object
    // apart. Awake and OnEnable ran inside AddComponent, before the label was set, so they were
    // logged under "obj".
    first.label = "first";
    Probe& second = obj.AddComponent<Probe>();
    second.label = "second";
    Ref<Probe> refFirst(&first);
    f.Step();
    // Drops the hooks of the first frame, so the lists below cover just the frame in which the
    // component goes.
    HookLog::Clear();
    platform::Destroy(first);
    // Outside a frame the request is deferred as well: the component lives until the end of the
    // next step.
    EXPECT_TRUE(refFirst);
    f.Step();
    EXPECT_FALSE(refFirst);
    EXPECT_EQ(obj.Components().size(), 1u);
    EXPECT_EQ(obj.GetComponent<Probe>(), &second);
    // FixedUpdate appears because this is the second frame: 2/60 s = 0.033 s have built up, enough
    // for one 0.02 s physics step.
    EXPECT_EQ(HookLog::Of("first"),
              (Hooks{"FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(HookLog::Of("second"), (Hooks{"FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(DestroyTest, ObjectThatNeverWokeGetsNoOnDestroy) {
    GameObject& obj = GameObject::Create("obj");
    // This has to come before AddComponent. On an active object the probe would wake at once, and
    // would then be owed an OnDestroy.
    obj.SetActive(false);
    obj.AddComponent<Probe>();
    platform::Destroy(obj);
    f.Step();
    EXPECT_TRUE(HookLog::Events().empty());
}

TEST_F(DestroyTest, ParentAndChildDestroyedInOneFrameGoOnce) {
    GameObject& obj = GameObject::Create("obj");
    obj.AddComponent<Probe>();
    GameObject& child = GameObject::Create("child", &obj);
    child.AddComponent<Probe>();
    // The child is doomed three times over: by itself, as part of obj's tree, and once more
    // through its probe's owner. The last call may still reach through child because nothing is
    // deleted before the end of the frame.
    platform::Destroy(child);
    platform::Destroy(obj);
    platform::Destroy(child.GetComponent<Probe>()->Owner());
    f.Step();
    EXPECT_EQ(HookLog::Count("obj.OnDestroy"), 1);
    EXPECT_EQ(HookLog::Count("child.OnDestroy"), 1);
}

class InstantiateTest : public DestroyTest {
protected:
    // Returns the prefab template itself, not a copy. It is const and belongs to no scene; tests
    // get live objects by passing it to Instantiate.
    const GameObject& Crate() {
        const GameObject* t = platform::Resources::LoadPrefab("Prefabs/TestCrate");
        EXPECT_NE(t, nullptr);
        return *t;
    }
};

TEST_F(InstantiateTest, CopyCarriesHeaderTransformAndFieldValues) {
    const GameObject& tmpl = Crate();
    GameObject& copy = platform::Instantiate(tmpl);
    EXPECT_NE(&copy, &tmpl);
    EXPECT_EQ(copy.Name(), "Crate");
    EXPECT_EQ(copy.Tag(), "Crate");
    EXPECT_EQ(copy.Layer(), 4);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    // This is a world position: the crate stands at (1, 2, 3) and the lid comes out 2 above it, so
    // the copied child follows the copied parent's transform.
    EXPECT_EQ(copy.Find("Lid")->GetTransform().Position(), glm::vec3(1, 4, 3));
    const FieldHolder& fields = *copy.GetComponent<FieldHolder>();
    EXPECT_EQ(fields.count, 1);
    EXPECT_EQ(fields.label, "crate");
    EXPECT_EQ(copy.GetComponent<Marker>()->mark, 9);
    // Woken at once: Awake and OnEnable ran inside Instantiate; the template stays dormant.
    EXPECT_EQ(HookLog::Of("lid"), (Hooks{"Awake", "OnEnable"}));
    // The template's probe is inactive because the template was never put into a scene, not
    // because a flag was turned off.
    EXPECT_FALSE(tmpl.Find("Lid")->GetComponent<Probe>()->IsActiveAndEnabled());
    EXPECT_EQ(tmpl.GetScene(), nullptr);
}

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointAtTheCopies) {
    const GameObject& tmpl = Crate();
    GameObject& a = platform::Instantiate(tmpl);
    GameObject& b = platform::Instantiate(tmpl);
    // Find searches below a itself, so this fails if the copy still points at the template's lid.
    // Two copies are made to show that each gets its own target.
    EXPECT_EQ(a.GetComponent<FieldHolder>()->target.Get(), a.Find("Lid"));
    EXPECT_EQ(a.GetComponent<FieldHolder>()->probe.Get(), a.Find("Lid")->GetComponent<Probe>());
    EXPECT_EQ(b.GetComponent<FieldHolder>()->target.Get(), b.Find("Lid"));
    // Copying must leave the source alone: the template's reference still leads to its own lid.
    EXPECT_EQ(tmpl.GetComponent<FieldHolder>()->target.Get(), tmpl.Find("Lid"));
}

TEST_F(InstantiateTest, ReferencesOutsideTheCopyKeepTheirTarget) {
    GameObject& outside = GameObject::Create("outside");
    Marker& outsideMarker = outside.AddComponent<Marker>();
    GameObject& original = GameObject::Create("original");
    GameObject& inner = GameObject::Create("inner", &original);
    Marker& innerMarker = inner.AddComponent<Marker>();
    FieldHolder& fields = original.AddComponent<FieldHolder>();
    fields.count = 42;
    fields.target = &outside;
    fields.marked = &outsideMarker;
    // One list mixes the three cases: a child of the copied tree, an object outside it, and the
    // root of the tree. The first and last must be remapped, the middle one kept.
    fields.targets = {Ref<GameObject>(&inner), Ref<GameObject>(&outside),
                      Ref<GameObject>(&original)};
    // The copy takes over this inactive flag, which is checked below.
    original.SetActive(false);

    // The new parent is also a reference target. It lies outside the copied tree, so references to
    // it stay as they are even though the copy now hangs below it.
    GameObject& copy = platform::Instantiate(original, &outside);
    EXPECT_EQ(copy.Parent(), &outside);
    EXPECT_FALSE(copy.ActiveSelf());
    const FieldHolder& c = *copy.GetComponent<FieldHolder>();
    EXPECT_EQ(c.count, 42);
    EXPECT_EQ(c.target.Get(), &outside);
    EXPECT_EQ(c.marked.Get(), &outsideMarker);
    ASSERT_EQ(c.targets.size(), 3u);
    EXPECT_EQ(c.targets[0].Get(), copy.Find("inner"));
    EXPECT_EQ(c.targets[1].Get(), &outside);
    EXPECT_EQ(c.targets[2].Get(), &copy);
    // An interface reference into the tree is remapped like any other.
    fields.marked = &innerMarker;
    GameObject& second = platform::Instantiate(original);
    // Converted to the interface type before the comparison, because marked holds an IMarked
    // pointer and not a Marker pointer.
    IMarked* secondInner = second.Find("inner")->GetComponent<Marker>();
    EXPECT_EQ(second.GetComponent<FieldHolder>()->marked.Get(), secondInner);
}

TEST_F(InstantiateTest, DestroyedOriginalLeavesCopiesIntact) {
    GameObject& original = GameObject::Create("original");
    original.AddComponent<Probe>().mark = 3;
    GameObject& copy = platform::Instantiate(original);
    // The copy must own its components and values. If it shared any with the original, they would
    // go with it at the end of this frame.
    platform::Destroy(original);
    f.Step();
    EXPECT_EQ(copy.GetComponent<Probe>()->mark, 3);
    EXPECT_TRUE(copy.GetComponent<Probe>()->IsActiveAndEnabled());
}

class SurvivorTest : public DestroyTest {};

TEST_F(SurvivorTest, DontDestroyOnLoadKeepsTheRootTreeAcrossASingleLoad) {
    GameObject& keeper = GameObject::Create("keeper");
    GameObject& keptChild = GameObject::Create("keptChild", &keeper);
    keptChild.AddComponent<Probe>();
    GameObject& doomed = GameObject::Create("doomed");
    doomed.AddComponent<Probe>();
    Ref<GameObject> refKeeper(&keeper), refDoomed(&doomed);
    // Called on the child on purpose: it is the root, keeper, that moves to the survivor scene,
    // and the child moves along below it.
    platform::DontDestroyOnLoad(keptChild);  // the whole root tree goes along
    f.Step();
    // Without this the Awake from creation and the Update of the first frame would be counted
    // below.
    HookLog::Clear();

    f.Engine().Scenes().LoadSceneAsync("TestSceneA", platform::LoadSceneMode::Single);
    // The load was asked for between frames, so it completes at the end of the first frame, and
    // the second runs with the new scene.
    f.Step(2);
    EXPECT_TRUE(refKeeper);
    EXPECT_FALSE(refDoomed);
    EXPECT_EQ(keeper.GetScene(), &f.Engine().Scenes().SurvivorScene());
    EXPECT_EQ(keptChild.GetScene(), keeper.GetScene());
    EXPECT_EQ(HookLog::Count("doomed.OnDestroy"), 1);
    EXPECT_EQ(HookLog::Count("keptChild.OnDisable"), 0);
    EXPECT_EQ(HookLog::Count("keptChild.Awake"), 0);
    // One Update in each of the two frames: the survivor misses no frame over the load, and is
    // neither disabled nor woken again.
    EXPECT_EQ(HookLog::Count("keptChild.Update"), 2);
    EXPECT_EQ(HookLog::Count("a.Awake"), 1);
    // A second load keeps it too, and new objects go to the new scene.
    f.Engine().Scenes().LoadSceneAsync("TestSceneB", platform::LoadSceneMode::Single);
    f.Step(2);
    EXPECT_TRUE(refKeeper);
    EXPECT_EQ(GameObject::Create("fresh").GetScene()->Name(), "TestSceneB");
}

TEST_F(SurvivorTest, LoadsCompleteAtTheEndOfTheNextFrameAndNotify) {
    auto& scenes = f.Engine().Scenes();
    std::vector<std::pair<std::string, platform::LoadSceneMode>> heard;
    scenes.AddLoadedListener([&](platform::Scene& s, platform::LoadSceneMode mode) {
        heard.emplace_back(s.Name(), mode);
    });
    ASSERT_TRUE(scenes.LoadScene("TestSceneA", platform::LoadSceneMode::Single));
    // Drops the notification of the setup load, so heard holds just what the asynchronous calls
    // below cause.
    heard.clear();
    // Asked for from inside a frame: that frame ends without it, the next one completes it.
    Probe& asker = GameObject::Create("asker").AddComponent<Probe>();
    asker.onUpdate = [&scenes](Probe& self) {
        scenes.LoadSceneAsync("TestSceneB", platform::LoadSceneMode::Additive);
        self.onUpdate = nullptr;
    };
    f.Step();
    EXPECT_EQ(scenes.FindScene("TestSceneB"), nullptr);
    EXPECT_TRUE(heard.empty());
    f.Step();
    ASSERT_NE(scenes.FindScene("TestSceneB"), nullptr);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, "TestSceneB");
    EXPECT_EQ(heard[0].second, platform::LoadSceneMode::Additive);
    EXPECT_EQ(scenes.LoadedScenes().size(), 2u);
    EXPECT_EQ(scenes.ActiveScene().Name(), "TestSceneA");  // additive loads do not take over
    // The scene arrived at the end of the frame, after the updates, so its objects are awake but
    // have not had Start yet.
    EXPECT_EQ(HookLog::Of("b"), (Hooks{"Awake", "OnEnable"}));

    // Asked for between frames: the next frame completes it.
    scenes.UnloadSceneAsync(*scenes.FindScene("TestSceneB"));
    // The unload is deferred like the load, so the scene can still be found until the next frame
    // ends.
    EXPECT_NE(scenes.FindScene("TestSceneB"), nullptr);
    f.Step();
    EXPECT_EQ(HookLog::Count("b.Update"), 1);  // it kept running until then
    EXPECT_EQ(scenes.FindScene("TestSceneB"), nullptr);
    EXPECT_EQ(HookLog::Count("b.OnDestroy"), 1);
    EXPECT_EQ(HookLog::Count("a.OnDestroy"), 0);
    EXPECT_EQ(heard.size(), 1u);  // unloads are not load notifications
}

TEST_F(SurvivorTest, MissingSceneLoadsNothingAndKeepsTheCurrentOne) {
    auto& scenes = f.Engine().Scenes();
    ASSERT_TRUE(scenes.LoadScene("TestSceneA", platform::LoadSceneMode::Single));
    EXPECT_FALSE(scenes.LoadScene("NoSuchScene", platform::LoadSceneMode::Single));
    // The asynchronous form gives no result to check here, so two frames are run, enough for a
    // load to complete, and the scene is checked afterwards. The name would leave the scene folder
    // and must load nothing.
    scenes.LoadSceneAsync("../TestSceneA", platform::LoadSceneMode::Single);
    f.Step(2);
    EXPECT_EQ(scenes.ActiveScene().Name(), "TestSceneA");
    // A single load replaces the current scene, so this shows that the old scene is not torn down
    // for a load that fails.
    EXPECT_EQ(HookLog::Count("a.OnDestroy"), 0);
}

TEST_F(SurvivorTest, TimeSinceLevelLoadRestartsWithASingleLoad) {
    // Puts 30 frames, half a second, on the clock first, so that a restart can be told from a
    // clock that merely began at zero.
    f.Step(30);
    auto& scenes = f.Engine().Scenes();
    scenes.LoadSceneAsync("TestSceneA", platform::LoadSceneMode::Single);
    f.Step();  // completes at the end of this frame
    EXPECT_NEAR(platform::Time::TimeSinceLevelLoad(), 0.0, 1e-6);
    f.Step(6);
    EXPECT_NEAR(platform::Time::TimeSinceLevelLoad(), 0.1, 1e-5);
    // Game time runs on across the load: 30 + 1 + 6 = 37 frames of 1/60 s.
    EXPECT_NEAR(platform::Time::GameTime(), 37.0 / 60.0, 1e-5);
    ASSERT_TRUE(scenes.LoadScene("TestSceneB", platform::LoadSceneMode::Additive));
    f.Step(6);
    // 6 + 6 = 12 frames since the single load, 12/60 = 0.2 s. A restart by the additive load would
    // give 0.1.
    EXPECT_NEAR(platform::Time::TimeSinceLevelLoad(), 0.2, 1e-5);  // additive loads keep it
}

}  // namespace
}  // namespace emberhold::test
