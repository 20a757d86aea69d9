// Hook order and the conditions under which each hook runs.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneProbes.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

using platform::GameObject;
using Hooks = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // The body runs after the member f has been built, so the scene exists when the test types are
    // prepared.
    LifecycleTest() { PrepareSceneTestTypes(); }

    /// A probe on a new root object of the active scene.
    static Probe& NewProbe(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent).AddComponent<Probe>();
    }

    SceneFixture f;
};

// Follows one probe through three frames. Destroy takes effect at the end of the next frame: the
// probe still gets its FixedUpdate, Update and LateUpdate before OnDisable and OnDestroy.
TEST_F(LifecycleTest, HooksRunInFrameOrderFromCreationToDestroy) {
    Probe& p = NewProbe("p");
    EXPECT_EQ(HookLog::Of("p"), (Hooks{"Awake", "OnEnable"}));  // at once, before any frame
    f.Step();                                                   // 1/60 s: no physics step yet
    f.Step();  // the accumulator now holds one 0.02 s step
    // Two frames make 0.0333 s, of which one step uses 0.02. The third frame brings the remaining
    // 0.0133 up to 0.03, which is enough for one more step.
    platform::Destroy(p.Owner());
    f.Step();
    EXPECT_EQ(HookLog::Of("p"), (Hooks{"Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                       "FixedUpdate", "Update", "LateUpdate", "FixedUpdate",
                                       "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    // A further frame shows that the destroyed probe is not torn down a second time.
    f.Step();
    EXPECT_EQ(HookLog::Count("p.OnDestroy"), 1);
}

// One row sets the three flags a component depends on and lists the hooks expected before and
// after they are all turned on.
struct ConditionCase {
    const char* name;
    bool componentEnabled;
    bool objectActive;
    bool parentActive;
    Hooks beforeSwitch;  // from joining the scene through two frames
    Hooks afterSwitch;   // turning every flag on, then one frame
};

class LifecycleConditionTest : public LifecycleTest,
                               public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(LifecycleConditionTest, HooksWaitForEnabledAndActive) {
    const ConditionCase& c = GetParam();
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(c.parentActive);
    // The object is built outside the scene so that its flags are set before it joins; on an
    // active scene object, AddComponent would run Awake and OnEnable at once.
    auto detached = std::make_unique<GameObject>("obj");
    detached->SetActive(c.objectActive);
    Probe& p = detached->AddComponent<Probe>();
    p.SetEnabled(c.componentEnabled);
    // Ownership moves to the parent, but the object itself stays where it is, so the reference p
    // remains valid.
    GameObject& obj = parent.AdoptChild(std::move(detached));
    f.Step(2);
    EXPECT_EQ(HookLog::Of("obj"), c.beforeSwitch) << "before";
    HookLog::Clear();
    // The parent comes last, so an object held back by it wakes with its own flags already on.
    // Flags that are on already must not produce extra hooks.
    p.SetEnabled(true);
    obj.SetActive(true);
    parent.SetActive(true);
    f.Step();
    EXPECT_EQ(HookLog::Of("obj"), c.afterSwitch) << "after";
}

// An inactive object or parent holds back even Awake, whereas a disabled component holds back
// OnEnable and what follows. Each afterSwitch list has a single FixedUpdate because the third
// frame completes one physics step: 0.05 s in total holds two steps, and frame 2 has used the
// first.
INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleConditionTest,
    ::testing::Values(
        ConditionCase{"AllOn",
                      true,
                      true,
                      true,
                      {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate",
                       "Update", "LateUpdate"},
                      {"FixedUpdate", "Update", "LateUpdate"}},
        // Awake is "when the object is created": it runs for a disabled component too.
        ConditionCase{"ComponentDisabled",
                      false,
                      true,
                      true,
                      {"Awake"},
                      {"OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}},
        ConditionCase{"ObjectInactive",
                      true,
                      false,
                      true,
                      {},
                      {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}},
        ConditionCase{"ParentInactive",
                      true,
                      true,
                      false,
                      {},
                      {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationOnly) {
    GameObject& obj = GameObject::Create("obj");
    // Switched off before the probe is added, since adding it to an active object would wake it
    // immediately.
    obj.SetActive(false);
    obj.AddComponent<Probe>();
    f.Step(2);
    EXPECT_TRUE(HookLog::Of("obj").empty());
    obj.SetActive(true);
    // Toggling before a frame runs repeats OnDisable and OnEnable but not Awake, and Start still
    // waits for the frame.
    obj.SetActive(false);
    obj.SetActive(true);
    f.Step();
    EXPECT_EQ(HookLog::Of("obj"), (Hooks{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start",
                                         "FixedUpdate", "Update", "LateUpdate"}));
}

// A component looking itself up below or beside it when it wakes finds what is active there.
class ActiveChildFinder : public platform::Component {
public:
    bool sawChild = false;
    bool sawSibling = false;
    void Awake() override {
        sawChild = Owner().Find("child") && Owner().Find("child")->ActiveInHierarchy();
        // A root object has no parent; the null test then leaves sawSibling false.
        const GameObject* root = Owner().Parent();
        sawSibling = root && root->Find("sibling") && root->Find("sibling")->ActiveInHierarchy();
    }
};

TEST_F(LifecycleTest, AwakeOnActivationSeesTheWholeSubtreeActive) {
    GameObject& root = GameObject::Create("root");
    root.SetActive(false);
    GameObject& first = GameObject::Create("first", &root);
    GameObject::Create("child", &first);
    GameObject::Create("sibling", &root);
    auto& finder = first.AddComponent<ActiveChildFinder>();
    // The finder wakes on an object that comes before both child and sibling in the hierarchy.
    // Both lookups succeed only if the whole subtree is marked active before the first Awake runs;
    // marking and waking object by object would leave them inactive at that moment.
    root.SetActive(true);
    EXPECT_TRUE(finder.sawChild);
    EXPECT_TRUE(finder.sawSibling);
}

TEST_F(LifecycleTest, StartRunsOnceAndBeforeTheFirstUpdate) {
    Probe& p = NewProbe("p");
    f.Step();
    // The probe has already started, so neither switching the component nor switching its object
    // may bring Start back.
    p.SetEnabled(false);
    p.SetEnabled(true);
    p.Owner().SetActive(false);
    p.Owner().SetActive(true);
    f.Step(3);
    EXPECT_EQ(HookLog::Count("p.Start"), 1);
    const auto hooks = HookLog::Of("p");
    // Positions 0 and 1 hold Awake and OnEnable, so Start at 2 stands ahead of any Update.
    EXPECT_EQ(hooks[2], "Start");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Probe& spawner = NewProbe("spawner");
    GameObject& other = GameObject::Create("late");
    spawner.onUpdate = [&other](Probe& self) {
        // The probe is added in the middle of the Update pass: Awake and OnEnable run on the spot,
        // but it gets no LateUpdate in this frame because it has not started.
        if (!other.GetComponent<Probe>()) other.AddComponent<Probe>();
        self.onUpdate = nullptr;
    };
    f.Step();
    EXPECT_EQ(HookLog::Of("late"), (Hooks{"Awake", "OnEnable"}));
    f.Step();
    EXPECT_EQ(HookLog::Of("late"),
              (Hooks{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

// Components waiting to start are picked up after the physics steps as well as before them. The
// new probe misses the FixedUpdate that created it, yet starts in time for the Update of the same
// frame.
TEST_F(LifecycleTest, ComponentAddedDuringFixedUpdateStartsBeforeThisFramesUpdate) {
    Probe& spawner = NewProbe("spawner");
    GameObject& other = GameObject::Create("late");
    spawner.onFixedUpdate = [&other](Probe& self) {
        other.AddComponent<Probe>();
        self.onFixedUpdate = nullptr;
    };
    f.Step(2);  // the first physics step runs in frame 2
    EXPECT_EQ(HookLog::Of("late"), (Hooks{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, SetActiveTogglesTheWholeSubtreeInHierarchyOrder) {
    GameObject& root = GameObject::Create("root");
    root.AddComponent<Probe>();
    GameObject& a = GameObject::Create("a", &root);
    a.AddComponent<Probe>();
    GameObject& a1 = GameObject::Create("a1", &a);
    a1.AddComponent<Probe>();
    GameObject& off = GameObject::Create("off", &root);
    // This object is off by its own flag and b's probe is disabled, so neither may show up when
    // the root is switched.
    off.SetActive(false);
    off.AddComponent<Probe>();
    GameObject& b = GameObject::Create("b", &root);
    b.AddComponent<Probe>().SetEnabled(false);
    f.Step();
    HookLog::Clear();

    root.SetActive(false);
    // Parents come before their children, and a1 follows a because the walk goes down a branch
    // before moving on.
    EXPECT_EQ(HookLog::Events(), (Hooks{"root.OnDisable", "a.OnDisable", "a1.OnDisable"}));
    EXPECT_FALSE(a1.ActiveInHierarchy());
    // Switching an ancestor leaves the object's own flag alone; that flag is what lets a1 come
    // back with the root while off stays inactive.
    EXPECT_TRUE(a1.ActiveSelf());
    f.Step();
    EXPECT_EQ(HookLog::Events().size(), 3u);  // no updates while inactive

    HookLog::Clear();
    root.SetActive(true);
    EXPECT_EQ(HookLog::Events(), (Hooks{"root.OnEnable", "a.OnEnable", "a1.OnEnable"}));
    EXPECT_FALSE(off.ActiveInHierarchy());
}

// Objects outside a scene get no hooks, whether built by hand or loaded as a prefab, even when
// their active flag is switched or frames pass.
TEST_F(LifecycleTest, DetachedTemplatesStayDormant) {
    auto tmpl = std::make_unique<GameObject>("template");
    tmpl->AddComponent<Probe>();
    tmpl->AdoptChild(std::make_unique<GameObject>("child")).AddComponent<Probe>();
    tmpl->SetActive(false);
    tmpl->SetActive(true);
    f.Step(3);
    const GameObject* prefab = platform::Resources::LoadPrefab("Prefabs/TestCrate");
    ASSERT_NE(prefab, nullptr);
    f.Step(3);
    EXPECT_TRUE(HookLog::Events().empty());
    // The component and object flags are both on here, but that does not count as active without a
    // scene.
    EXPECT_FALSE(tmpl->GetComponent<Probe>()->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, EnablingInsideAHookDoesNotRunUpdateBeforeStart) {
    Probe& late = NewProbe("late");
    late.SetEnabled(false);
    Probe& trigger = NewProbe("trigger");
    trigger.onUpdate = [&late](Probe& self) {
        // Update of frame 1 is already running when the probe is enabled. OnEnable runs at once,
        // but Update and LateUpdate must wait until Start has run in frame 2.
        late.SetEnabled(true);
        self.onUpdate = nullptr;
    };
    f.Step(2);
    EXPECT_EQ(HookLog::Of("late"), (Hooks{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start",
                                          "FixedUpdate", "Update", "LateUpdate"}));
}

// Only a late hook of its own: the engine must still call it, and only it.
class LateOnly : public platform::Component {
protected:
    // Writes a fixed name instead of the object's own, so the log entry is the same whichever
    // object carries the component.
    void LateUpdate() override { HookLog::Events().push_back("late.LateUpdate"); }
};
// Declares no hook itself, so a check that looked just at a type's own members would miss the
// inherited LateUpdate.
class LateThroughBase : public LateOnly {};

TEST(StepHooks, ATypeHasTheHooksItOrABaseOverrides) {
    using platform::StepHooks;
    using platform::StepHooksOf;
    // Pairs the hooks found for a type with those expected: none for the plain base, LateUpdate
    // for the type and its heir, and all of them for the probe.
    const std::vector<std::pair<StepHooks, StepHooks>> cases = {
        {StepHooksOf<platform::Component>(), StepHooks::None},
        {StepHooksOf<LateOnly>(), StepHooks::LateUpdate},
        {StepHooksOf<LateThroughBase>(), StepHooks::LateUpdate},
        {StepHooksOf<Probe>(), StepHooks::All},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(static_cast<int>(cases[i].first), static_cast<int>(cases[i].second)) << i;
}

// Hooks run in creation order across different component types. Destroying b leaves a gap before
// late and c, and closing it must not reorder them, skip one or put the new d ahead.
TEST_F(LifecycleTest, HooksKeepTheirOrderWhenComponentsBeforeThemAreDestroyed) {
    NewProbe("a");
    Probe& b = NewProbe("b");
    GameObject::Create("late").AddComponent<LateThroughBase>();
    NewProbe("c");
    f.Step(2);
    platform::Destroy(b.Owner());
    // This frame completes the destruction, so the log cleared next holds nothing of b's teardown.
    f.Step();
    HookLog::Clear();
    NewProbe("d");
    f.Step(2);
    // Both probes live through the same frames, so a skipped or doubled call after the removal
    // would make their logs differ.
    EXPECT_EQ(HookLog::Of("a"), HookLog::Of("c"));
    EXPECT_EQ(HookLog::Count("b.Update"), 0);
    EXPECT_EQ(HookLog::Count("late.LateUpdate"), 2);
    const auto& events = HookLog::Events();
    // Gives the position of the first matching entry, or the length of the log if there is none.
    const auto at = [&events](const std::string& e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    EXPECT_LT(at("a.LateUpdate"), at("late.LateUpdate"));
    EXPECT_LT(at("late.LateUpdate"), at("c.LateUpdate"));
    EXPECT_LT(at("c.LateUpdate"), at("d.LateUpdate"));
}

}  // namespace
}  // namespace emberhold::test
