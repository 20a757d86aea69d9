// Scene and prefab files: every kind of field value, nested prefabs with overrides, and bad
// files, which are reported with file, object path and field and never stop the load.
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneProbes.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

using platform::GameObject;
using platform::Transform;

// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped: q against -q gives -1, whose absolute value 1 passes. This holds for unit quaternions
// only; other lengths would scale the product away from 1.
bool SameTurn(const glm::quat& a, const glm::quat& b) {
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-4f;
}

// Keeps the order of the roots, so comparing the result checks the order after a load as well as
// which objects survived.
std::vector<std::string> Names(const std::vector<std::unique_ptr<GameObject>>& roots) {
    std::vector<std::string> out;
    for (const auto& r : roots) out.push_back(r->Name());
    return out;
}

class SceneFileTest : public ::testing::Test {
protected:
    // The fixture member is constructed before this body runs, so the test types are prepared with
    // the scene fixture already in place.
    SceneFileTest() { PrepareSceneTestTypes(); }
    SceneFixture f;
};

TEST_F(SceneFileTest, EveryFieldKindIsRead) {
    LogCapture log;
    f.LoadScene("TestFields");
    // Each logged error becomes a failure with its own text, so a rejected field shows the
    // loader's reason and not just a wrong value further down.
    for (const auto& e : log.errors) ADD_FAILURE() << e;
    platform::Scene& scene = f.Engine().Scenes().ActiveScene();
    // Fatal on purpose: the lines below dereference the result of FindRoot without a null check.
    ASSERT_EQ(scene.Roots().size(), 4u);
    GameObject& root = *scene.FindRoot("Root");
    EXPECT_EQ(root.Layer(), 3);
    EXPECT_EQ(root.Tag(), "Player");
    EXPECT_EQ(root.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(SameTurn(root.GetTransform().LocalRotation(), Transform::Euler({0, 90, 0})));
    EXPECT_EQ(root.GetTransform().LocalScale(), glm::vec3(1, 2, 1));
    EXPECT_FALSE(root.Find("Child")->ActiveSelf());

    const FieldHolder& h = *root.GetComponent<FieldHolder>();
    EXPECT_EQ(h.count, -12);
    EXPECT_FLOAT_EQ(h.speed, 2.5f);
    EXPECT_DOUBLE_EQ(h.precise, 0.125);
    EXPECT_TRUE(h.flag);
    // 255 is the largest value this field accepts; 256 is refused in the table of bad objects.
    EXPECT_EQ(h.small, 255);
    // The largest 64-bit value shows that integers are not read by way of a double, which has 53
    // bits of precision and would round this one up to 2^64.
    EXPECT_EQ(h.big, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(h.label, "hello");
    EXPECT_EQ(h.size, glm::vec2(3, 4));
    EXPECT_EQ(h.offset, glm::vec3(1, -2, 0.5f));
    // The colour channels are bytes divided by 255, so 128 becomes about 0.502 and 64 about 0.251.
    // The small tolerance allows for rounding in that division.
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(h.tint, glm::vec4(1, 128 / 255.0f, 0, 64 / 255.0f), 1e-6f)))
        << glm::to_string(h.tint);
    EXPECT_EQ(h.shade, glm::vec4(0.25f, 0.5f, 1, 1));  // alpha defaults to opaque
    EXPECT_TRUE(SameTurn(h.turn, Transform::Euler({0, 90, 0})));
    EXPECT_TRUE(SameTurn(h.spin, Transform::Euler({0, 0, 90})));
    EXPECT_EQ(h.mode, TestMode::Run);
    EXPECT_EQ(h.altMode, TestMode::Jump);
    EXPECT_EQ(h.numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(h.words, (std::vector<std::string>{"a", "b"}));

    GameObject& other = *scene.FindRoot("Other");
    GameObject& crate2 = *scene.FindRoot("Crate2");
    EXPECT_EQ(h.target.Get(), root.Find("Child/Leaf"));
    EXPECT_EQ(h.probe.Get(), other.GetComponent<Probe>());
    // The reference is typed by an interface, not by a component class. The cast yields the
    // IMarked part of the same Probe, whose address may differ from that of the Probe itself.
    EXPECT_EQ(h.marked.Get(), static_cast<IMarked*>(other.GetComponent<Probe>()));
    ASSERT_EQ(h.targets.size(), 4u);
    EXPECT_EQ(h.targets[0].Get(), &root);
    EXPECT_EQ(h.targets[1].Get(), &other);
    // An empty entry keeps its place in the list, so the entry after it is still number 3. It is
    // also no error, since the log was checked above.
    EXPECT_FALSE(h.targets[2]);
    EXPECT_EQ(h.targets[3].Get(), crate2.Find("Lid"));

    EXPECT_EQ(other.GetComponent<Probe>()->label, "other");
    EXPECT_EQ(other.GetComponent<Probe>()->mark, 5);
    // Being disabled does not stop a component's fields from being read: mark still arrives as 6.
    EXPECT_FALSE(other.GetComponent<Marker>()->Enabled());
    EXPECT_EQ(other.GetComponent<Marker>()->mark, 6);
}

TEST_F(SceneFileTest, NestedPrefabTakesOverridesAndKeepsTheRest) {
    f.LoadScene("TestFields");
    platform::Scene& scene = f.Engine().Scenes().ActiveScene();
    GameObject& crate = *scene.FindRoot("Crate2");
    EXPECT_EQ(crate.GetTransform().LocalPosition(), glm::vec3(0, 0, 5));  // overridden
    EXPECT_EQ(crate.GetTransform().LocalScale(), glm::vec3(2, 2, 2));     // from the prefab
    EXPECT_EQ(crate.Tag(), "Crate");
    EXPECT_EQ(crate.Layer(), 4);
    const FieldHolder& h = *crate.GetComponent<FieldHolder>();
    // The other instance of this prefab, checked below, has count 1, so a value set on one
    // instance must not leak into the prefab or its other copies.
    EXPECT_EQ(h.count, 7);
    EXPECT_EQ(h.label, "crate");
    EXPECT_EQ(h.target.Get(), crate.Find("Lid"));  // the prefab's own reference, remapped
    EXPECT_EQ(crate.GetComponent<Marker>()->mark, 9);
    // The transform is not part of this count; the prefab with a single TestMarker in the last
    // test has a count of 1.
    EXPECT_EQ(crate.Components().size(), 3u);  // a type the prefab lacks is added
    // Children given by the scene are added after those of the prefab, so Lid keeps index 0 and
    // Extra gets index 1.
    ASSERT_EQ(crate.Children().size(), 2u);
    EXPECT_EQ(crate.Child(0).Name(), "Lid");
    EXPECT_EQ(crate.Child(1).Name(), "Extra");
    // Without a name the instance is named after the prefab resource.
    GameObject* plain = scene.FindRoot("TestCrate");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetComponent<FieldHolder>()->count, 1);
    EXPECT_EQ(plain->GetComponent<FieldHolder>()->target.Get(), plain->Find("Lid"));
    // A third Awake would mean that the prefab's own template object had been woken along with its
    // two copies.
    EXPECT_EQ(HookLog::Count("lid.Awake"), 2);  // both instances woke, the template did not
}

// When a prefab holds several components of one type, overrides are matched by position: the first
// TestFields entry changes the first holder, the second entry the second. With one entry, as in
// "One", the second holder keeps its own count of 2.
TEST_F(SceneFileTest, PrefabOverridesChangeComponentsOfATypeInOrder) {
    LogCapture log;
    auto roots = platform::SceneLoader::LoadScene("Scenes/Twins.json", R"({"objects": [
        {"prefab": "Prefabs/TestTwin", "name": "One",
         "components": [{"type": "TestFields", "count": 10}]},
        {"prefab": "Prefabs/TestTwin", "name": "Both",
         "components": [{"type": "TestFields", "count": 10, "targets": ["Both/B"]},
                        {"type": "TestFields", "count": 20, "targets": ["Both/A", "Both/B", "Both"]}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    // The paths in the overrides start with "Both", the name given to the instance. An empty log
    // shows that they are looked up after the renaming, not under the prefab's own name.
    EXPECT_TRUE(log.errors.empty());
    auto holders = [](const GameObject& o) { return o.GetComponentsInChildren<FieldHolder>(); };
    const auto one = holders(*roots[0]);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0]->count, 10);  // the first of the type
    EXPECT_EQ(one[1]->count, 2);
    const auto both = holders(*roots[1]);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->count, 10);
    EXPECT_EQ(both[1]->count, 20);
    ASSERT_EQ(both[0]->targets.size(), 1u);
    EXPECT_EQ(both[0]->targets[0].Get(), roots[1]->Find("B"));
    ASSERT_EQ(both[1]->targets.size(), 3u);
    EXPECT_EQ(both[1]->targets[0].Get(), roots[1]->Find("A"));
    // A path with just the root's name refers to the root object itself.
    EXPECT_EQ(both[1]->targets[2].Get(), roots[1].get());
}

// One row of the table below. The object text is pasted into the file as it stands, so it must be
// valid JSON by itself; otherwise the whole file would fail to parse and neither neighbour would
// load.
struct BadCase {
    const char* name;
    const char* object;                  // one entry of "objects", between two good ones
    std::vector<std::string> survivors;  // root names after the load
    std::vector<std::string> message;    // parts the error names, besides the file
};

// SceneFileTest already derives from testing::Test, so only the parameter interface is added here.
// TestWithParam would bring in a second Test base.
class BadSceneFileTest : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneFileTest, BadObjectIsReportedAndSkipped) {
    const BadCase& c = GetParam();
    LogCapture log;
    // The bad entry sits between two good ones to show that loading goes on after it. For the row
    // EntryNotAnObject the list reads: First, the number 17, Last.
    const std::string text =
        std::string(R"({"objects": [{"name": "First"}, )") + c.object + R"(, {"name": "Last"}]})";
    // The JSON comes from the second argument; the path is the name that the errors must carry.
    auto roots = platform::SceneLoader::LoadScene("Scenes/Broken.json", text);
    EXPECT_EQ(Names(roots), c.survivors);
    // Must be fatal, because the failure text at the end calls front(), which is undefined on an
    // empty vector.
    ASSERT_FALSE(log.errors.empty());
    bool found = false;
    // One single error has to hold the file name and all the parts. Parts spread over two errors
    // do not count, while further errors beside the matching one are allowed.
    for (const auto& e : log.errors) {
        bool all = e.find("Scenes/Broken.json") != std::string::npos;
        for (const auto& part : c.message) all = all && e.find(part) != std::string::npos;
        found = found || all;
    }
    EXPECT_TRUE(found) << "first error: " << log.errors.front();
}

// An object that cannot be built is skipped; one with a bad field, key or component is kept.
const std::vector<std::string> FIRST_LAST = {"First", "Last"};
const std::vector<std::string> FIRST_BAD_LAST = {"First", "Bad", "Last"};

// Several rows sit just past a limit: 256 where 255 is the top, layer 32, and -1 for an unsigned
// field. 18446744073709551615 still fits an unsigned 64-bit integer but not count, and 1e308 and
// 1e39 are finite doubles beyond the float range of about 3.4e38. An object whose name is not a
// string stays, under the default name "GameObject". Errors give the full object path, as in
// "Parent/Bad:". The last argument turns each row's name into the test name, so names must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSceneFileTest,
    ::testing::Values(
        BadCase{"UnknownType",
                R"({"name": "Bad", "components": [{"type": "NoSuchType"}]})",
                FIRST_BAD_LAST,
                {"Bad:", "components", "unknown component type \"NoSuchType\""}},
        BadCase{"UnknownField",
                R"({"name": "Bad", "components": [{"type": "TestFields", "bogus": 1}]})",
                FIRST_BAD_LAST,
                {"Bad:", "TestFields.bogus", "unknown field"}},
        BadCase{"StringForInteger",
                R"({"name": "Bad", "components": [{"type": "TestFields", "count": "7"}]})",
                FIRST_BAD_LAST,
                {"Bad:", "TestFields.count", "expected an integer"}},
        BadCase{"FractionForInteger",
                R"({"name": "Bad", "components": [{"type": "TestFields", "count": 1.5}]})",
                FIRST_BAD_LAST,
                {"TestFields.count", "expected an integer"}},
        BadCase{"IntegerOutOfRange",
                R"({"name": "Bad", "components": [{"type": "TestFields", "small": 256}]})",
                FIRST_BAD_LAST,
                {"TestFields.small", "out of range"}},
        BadCase{
            "HugeInteger",
            R"({"name": "Bad", "components": [{"type": "TestFields", "count": 18446744073709551615}]})",
            FIRST_BAD_LAST,
            {"TestFields.count", "out of range"}},
        BadCase{"NegativeForUnsigned",
                R"({"name": "Bad", "components": [{"type": "TestFields", "big": -1}]})",
                FIRST_BAD_LAST,
                {"TestFields.big", "out of range"}},
        BadCase{"FloatOutOfRange",
                R"({"name": "Bad", "components": [{"type": "TestFields", "speed": 1e308}]})",
                FIRST_BAD_LAST,
                {"TestFields.speed", "not finite or out of range"}},
        BadCase{
            "VectorOutOfRange",
            R"({"name": "Bad", "components": [{"type": "TestFields", "offset": [1e39, 0, 0]}]})",
            FIRST_BAD_LAST,
            {"TestFields.offset", "expected [x, y, z]"}},
        BadCase{"NumberForBool",
                R"({"name": "Bad", "components": [{"type": "TestFields", "flag": 1}]})",
                FIRST_BAD_LAST,
                {"TestFields.flag", "expected true or false"}},
        BadCase{"ShortVector",
                R"({"name": "Bad", "components": [{"type": "TestFields", "offset": [1, 2]}]})",
                FIRST_BAD_LAST,
                {"TestFields.offset", "expected [x, y, z]"}},
        BadCase{"BadHexColour",
                R"({"name": "Bad", "components": [{"type": "TestFields", "tint": "#12345g"}]})",
                FIRST_BAD_LAST,
                {"TestFields.tint"}},
        BadCase{
            "ZeroQuaternion",
            R"({"name": "Bad", "components": [{"type": "TestFields", "spin": {"x": 0, "y": 0, "z": 0, "w": 0}}]})",
            FIRST_BAD_LAST,
            {"TestFields.spin", "zero quaternion"}},
        BadCase{"UnknownEnumName",
                R"({"name": "Bad", "components": [{"type": "TestFields", "mode": "Fly"}]})",
                FIRST_BAD_LAST,
                {"TestFields.mode", "unknown value \"Fly\""}},
        BadCase{"UnknownEnumNumber",
                R"({"name": "Bad", "components": [{"type": "TestFields", "altMode": 5}]})",
                FIRST_BAD_LAST,
                {"TestFields.altMode", "unknown value 5"}},
        BadCase{"BadArrayElement",
                R"({"name": "Bad", "components": [{"type": "TestFields", "numbers": [1, "x"]}]})",
                FIRST_BAD_LAST,
                {"TestFields.numbers", "[1]: expected an integer"}},
        BadCase{"ReferenceNotAPath",
                R"({"name": "Bad", "components": [{"type": "TestFields", "target": 3}]})",
                FIRST_BAD_LAST,
                {"TestFields.target", "expected an object path"}},
        BadCase{"EnabledNotBool",
                R"({"name": "Bad", "components": [{"type": "TestMarker", "enabled": "no"}]})",
                FIRST_BAD_LAST,
                {"TestMarker.enabled"}},
        BadCase{"ComponentWithoutType",
                R"({"name": "Bad", "components": [{"mark": 1}]})",
                FIRST_BAD_LAST,
                {"Bad:", "components", "\"type\""}},
        BadCase{"UnknownObjectKey",
                R"({"name": "Bad", "colour": "red"})",
                FIRST_BAD_LAST,
                {"Bad:", "unknown key \"colour\""}},
        BadCase{"NameNotAString",
                R"({"name": 5})",
                (std::vector<std::string>{"First", "GameObject", "Last"}),
                {"name", "expected a string"}},
        BadCase{"LayerOutOfRange",
                R"({"name": "Bad", "layer": 32})",
                FIRST_BAD_LAST,
                {"Bad:", "layer"}},
        BadCase{"ActiveNotBool",
                R"({"name": "Bad", "active": "yes"})",
                FIRST_BAD_LAST,
                {"Bad:", "active"}},
        BadCase{"TransformUnknownKey",
                R"({"name": "Bad", "transform": {"size": [1, 1, 1]}})",
                FIRST_BAD_LAST,
                {"Bad:", "transform.size"}},
        BadCase{"TransformWrongValue",
                R"({"name": "Bad", "transform": {"position": "here"}})",
                FIRST_BAD_LAST,
                {"Bad:", "transform.position"}},
        BadCase{"ChildrenNotArray",
                R"({"name": "Bad", "children": {"name": "x"}})",
                FIRST_BAD_LAST,
                {"Bad:", "children"}},
        BadCase{"EntryNotAnObject", R"(17)", FIRST_LAST, {"(top level)"}},
        BadCase{"PrefabNotAPath", R"({"prefab": 5})", FIRST_LAST, {"prefab"}},
        BadCase{"PrefabMissing",
                R"({"prefab": "Prefabs/NoSuchPrefab"})",
                FIRST_LAST,
                {"NoSuchPrefab:", "could not be loaded"}},
        BadCase{"PrefabOutsideTheAssets",
                R"({"name": "Bad", "prefab": "../Prefabs/TestCrate"})",
                FIRST_LAST,
                {"Bad:", "could not be loaded"}},
        BadCase{
            "PrefabOverrideUnknownField",
            R"({"name": "Bad", "prefab": "Prefabs/TestCrate", "components": [{"type": "TestFields", "bogus": 1}]})",
            FIRST_BAD_LAST,
            {"Bad:", "TestFields.bogus"}},
        BadCase{
            "BadChildOnly",
            R"({"name": "Parent", "children": [{"name": "Kid"}, {"name": "Bad", "components": [{"type": "NoSuchType"}]}]})",
            (std::vector<std::string>{"First", "Parent", "Last"}),
            {"Parent/Bad:"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Puts several faults into one object and checks that each costs only its own field, key or
// component. Values before and after a fault are still read: count comes before the bad numbers,
// and label after the bad targets.
TEST_F(SceneFileTest, ABadFieldIsSkippedAloneAndKeepsItsValue) {
    LogCapture log;
    auto roots = platform::SceneLoader::LoadScene("Scenes/Level.json", R"({"objects": [
        {"name": "Level", "layer": 99, "time": "sixty", "transform": {"position": [1, 2, 3]},
         "components": [{"type": "NoSuchType"},
                        {"type": "TestFields", "count": 4, "numbers": [1, 2, "x"],
                         "offset": [1, "y", 3], "targets": ["Level", 5], "label": "kept"}],
         "children": [{"name": "Player"}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    GameObject& level = *roots[0];
    // Layer 99 is refused rather than clamped, so the default 0 stays.
    EXPECT_EQ(level.Layer(), 0);
    EXPECT_EQ(level.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_NE(level.Find("Player"), nullptr);
    const FieldHolder* h = level.GetComponent<FieldHolder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 4);
    EXPECT_EQ(h->label, "kept");
    // Lists are taken whole or not at all: [1, 2, "x"] leaves the list empty, not holding 1 and 2.
    EXPECT_TRUE(h->numbers.empty()) << "a field that fails keeps the value it had";
    // Vectors follow the same rule: [1, "y", 3] does not set x and z, so the offset stays at zero.
    EXPECT_EQ(h->offset, glm::vec3(0));
    // The number 5 is not a path at all, so the whole list is refused although "Level" is a good
    // entry. A proper path that leads nowhere is treated differently: it leaves one empty slot, as
    // BadReferenceIsReportedAndLeftEmpty shows.
    EXPECT_TRUE(h->targets.empty());
    // All of these must come from the one load above. The "[2]" is the index of the element that
    // failed, counted from 0.
    for (const auto& part : {"Level: layer", "Level: unknown key \"time\"",
                             "Level: components: unknown component type \"NoSuchType\"",
                             "Level: TestFields.numbers: [2]", "Level: TestFields.offset",
                             "Level: TestFields.targets"})
        EXPECT_TRUE(log.HasError({"Scenes/Level.json", part})) << part;
}

// A prefab value of 5 means that Bad cannot be built. Its child Grandkid goes with it and is not
// moved up to Parent, while the sibling after it still loads and closes the gap at index 1.
TEST_F(SceneFileTest, BadChildIsSkippedWithItsSubtreeOnly) {
    auto roots = platform::SceneLoader::LoadScene("Scenes/Broken.json", R"({"objects": [
        {"name": "Parent", "children": [
            {"name": "Kid"},
            {"name": "Bad", "prefab": 5, "children": [{"name": "Grandkid"}]},
            {"name": "Kid2"}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(roots[0]->Children().size(), 2u);
    EXPECT_EQ(roots[0]->Child(0).Name(), "Kid");
    EXPECT_EQ(roots[0]->Child(1).Name(), "Kid2");
}

// Covers references that are well formed but cannot be resolved. The field ends up empty, the
// object and its other fields stay, and the error quotes the path.
TEST_F(SceneFileTest, BadReferenceIsReportedAndLeftEmpty) {
    LogCapture log;
    auto roots = platform::SceneLoader::LoadScene("Scenes/Refs.json", R"({"objects": [
        {"name": "Holder", "components": [{"type": "TestFields", "count": 3,
            "target": "Holder/Missing", "probe": "Plain", "targets": ["Plain", "Nowhere/x"]}]},
        {"name": "Plain"}]})");
    ASSERT_EQ(Names(roots), (std::vector<std::string>{"Holder", "Plain"}));
    const FieldHolder& h = *roots[0]->GetComponent<FieldHolder>();
    EXPECT_EQ(h.count, 3);
    EXPECT_FALSE(h.target);
    // The object "Plain" exists but has no Probe, so the error differs from that for an unknown
    // path.
    EXPECT_FALSE(h.probe);
    ASSERT_EQ(h.targets.size(), 2u);
    // Plain stands after Holder in the file and is still found, so references have to be resolved
    // after the objects they may point to are built, not while the fields are being read.
    EXPECT_EQ(h.targets[0].Get(), roots[1].get());
    // The failed entry stays as an empty slot, which keeps the list as long as it is in the file
    // and the other indices unchanged.
    EXPECT_FALSE(h.targets[1]);
    EXPECT_TRUE(log.HasError({"Scenes/Refs.json", "Holder: TestFields.target", "\"Holder/Missing\"",
                              "no object at this path"}));
    EXPECT_TRUE(log.HasError({"Holder: TestFields.probe", "no component of the wanted type"}));
    EXPECT_TRUE(log.HasError({"Holder: TestFields.targets", "\"Nowhere/x\""}));
}

// Bad is written in the file but never built, so a path to it fails just like a path to a name
// that does not occur.
TEST_F(SceneFileTest, ReferencesToASkippedObjectAreReported) {
    LogCapture log;
    auto roots = platform::SceneLoader::LoadScene("Scenes/Refs.json", R"({"objects": [
        {"name": "Bad", "prefab": 5, "components": [{"type": "TestFields", "target": "Good"}]},
        {"name": "Good", "components": [{"type": "TestFields", "target": "Bad"}]}]})");
    ASSERT_EQ(Names(roots), (std::vector<std::string>{"Good"}));
    EXPECT_FALSE(roots[0]->GetComponent<FieldHolder>()->target);
    EXPECT_TRUE(log.HasError({"Good: TestFields.target", "\"Bad\"", "no object at this path"}));
}

// One row of the test below. The text is a std::string and not a plain pointer because the
// DeepJson row is put together at run time.
struct UnusableCase {
    const char* name;
    std::string text;
    const char* message;
    bool prefabLoads = false;  // as a prefab, an object whose only key is unknown
};

// Feeds each text to both loaders. A scene must have an "objects" array at the top, while a prefab
// file is itself one object; this is why ObjectsNotArray fails as a scene but loads as a prefab,
// with "objects" as an unknown key.
TEST_F(SceneFileTest, UnusableFilesLoadNothing) {
    // The position in an error counts from 1: the second line of TruncatedOnLineTwo has 9
    // characters, so the text ends at column 10. LoneSurrogate has the first half of a UTF-16 pair
    // without the second. DeepJson is valid JSON with a million nested arrays, so the complaint is
    // about the absent "objects" array and not about syntax; a parser that recursed once per
    // bracket could run out of stack here.
    const UnusableCase cases[] = {
        {"Empty", "", "not valid JSON"},
        {"Whitespace", " \n\t", "not valid JSON"},
        {"Truncated", R"({"objects": [{"name": "A")", "not valid JSON"},
        {"Garbage", "\x01\xff{{", "not valid JSON"},
        {"TruncatedOnLineTwo", "{\"objects\": [\n{\"name\": ", "line 2, column 10"},
        {"LoneSurrogate", R"({"objects": [{"name": "\ud800"}]})", "line 1, column"},
        {"TopLevelArray", R"([{"name": "A"}])", "needs an \"objects\" array"},
        {"ObjectsNotArray", R"({"objects": {"name": "A"}})", "needs an \"objects\" array", true},
        {"DeepJson", std::string(1000000, '[') + std::string(1000000, ']'),
         "needs an \"objects\" array"},
    };
    for (const auto& c : cases) {
        // Adds the row's name to every failure inside this loop pass, since all rows share the
        // same lines.
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(platform::SceneLoader::LoadScene("Scenes/Bad.json", c.text).empty());
        // Checked before the prefab load, so that only the scene load can have logged the error.
        EXPECT_TRUE(log.HasError({"Scenes/Bad.json", c.message}));
        EXPECT_EQ(platform::SceneLoader::LoadPrefab("Prefabs/Bad.json", c.text) != nullptr,
                  c.prefabLoads);
    }
}

// Objects nested beyond a fixed depth are cut off with an error, and those above the limit stay.
TEST_F(SceneFileTest, DeepNestingStopsAtTheLimit) {
    std::string text = R"({"objects": [)";
    const int levels = 100;
    // Opens 100 objects, each inside the children list of the one before. The next loop closes
    // them again, which leaves the innermost with an empty list.
    for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    text += "]}";
    LogCapture log;
    auto roots = platform::SceneLoader::LoadScene("Scenes/Deep.json", text);
    ASSERT_EQ(roots.size(), 1u);
    int depth = 0;
    // Counts steps down the first children, not objects. A depth of 64 means a chain of 65 objects
    // counting the root, so 35 of the 100 are dropped.
    for (const GameObject* o = roots[0].get(); !o->Children().empty(); o = &o->Child(0)) ++depth;
    EXPECT_EQ(depth, 64);
    EXPECT_TRUE(log.HasError({"Scenes/Deep.json", "n/n/n", "nested too deeply"}));
    // Deep JSON inside a field value is just a wrong value.
    const std::string deepField =
        R"({"objects": [{"name": "A", "components": [{"type": "TestFields", "numbers": )" +
        std::string(50000, '[') + std::string(50000, ']') + "}]}]}";
    // The outermost bracket pair is taken as the list itself, so the error names element 0, which
    // is another array and not an integer. Object A survives with the field unset.
    EXPECT_EQ(platform::SceneLoader::LoadScene("Scenes/Deep.json", deepField).size(), 1u);
    EXPECT_TRUE(log.HasError({"A:", "TestFields.numbers", "[0]: expected an integer"}));
}

// A prefab that leads back to itself, directly or through another one, must not load forever. Only
// the object that closes the circle is left out; the rest of the prefab is usable.
TEST_F(SceneFileTest, PrefabThatIncludesItselfIsReportedAndCut) {
    LogCapture log;
    const GameObject* self = platform::Resources::LoadPrefab("Prefabs/TestSelf");
    ASSERT_NE(self, nullptr);
    ASSERT_EQ(self->Children().size(), 1u);
    EXPECT_EQ(self->Child(0).Name(), "Kept");
    // Two errors are expected: this one names the prefab that includes itself, and the next gives
    // the file and the object, "Self/Again", that asked for it.
    EXPECT_TRUE(log.HasError({"Prefabs/TestSelf", "includes itself"}));
    EXPECT_TRUE(log.HasError({"TestSelf.json", "Self/Again", "could not be loaded"}));

    const GameObject* loop = platform::Resources::LoadPrefab("Prefabs/TestLoopA");
    ASSERT_NE(loop, nullptr);
    ASSERT_EQ(loop->Children().size(), 1u);  // A holds B; B's copy of A was cut
    // While A is being loaded, B asks for A again. That request is refused, so B ends up without
    // children.
    EXPECT_TRUE(loop->Child(0).Children().empty());
    EXPECT_TRUE(log.HasError({"Prefabs/TestLoopA", "includes itself"}));
    // The scene that uses it still loads.
    auto roots = platform::SceneLoader::LoadScene(
        "Scenes/UsesSelf.json", R"({"objects": [{"prefab": "Prefabs/TestSelf", "name": "S"}]})");
    ASSERT_EQ(roots.size(), 1u);
    // The component on the prefab's root is copied to the instance as usual, in spite of the part
    // that was cut.
    EXPECT_EQ(roots[0]->GetComponent<Marker>()->mark, 1);
}

// A component of unknown type is dropped alone: the TestMarker after it is still added, which
// gives the count of 1.
TEST_F(SceneFileTest, PrefabWithABadComponentLoadsWithoutIt) {
    LogCapture log;
    const auto prefab = platform::SceneLoader::LoadPrefab(
        "Prefabs/Bad.json",
        R"({"name": "P", "components": [{"type": "NoSuchType"}, {"type": "TestMarker"}]})");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->Components().size(), 1u);
    EXPECT_TRUE(log.HasError({"Prefabs/Bad.json", "P:", "unknown component type"}));
    // A prefab that cannot be found gives null, unlike one with a faulty part, so callers have to
    // check the result.
    EXPECT_EQ(platform::Resources::LoadPrefab("Prefabs/NoSuchPrefab"), nullptr);
    EXPECT_TRUE(log.HasError({"Prefabs/NoSuchPrefab", "not found"}));
}

}  // namespace
}  // namespace emberhold::test
