// Feeds arbitrary bytes to the scene and prefab readers. Besides never crashing, whatever loads
// must be a sound tree: every reference read from the file points into that tree, and a copy of
// each root points into the copy or at the rest of the original. Nested prefabs come from the
// test fixtures, whose type names are registered here with a field of every kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/Game.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

using platform::GameObject;
using platform::Object;
using platform::Ref;

// Target type for the typed component reference in FuzzFields; input files name it "TestProbe".
class FuzzProbe : public platform::Component {
public:
    std::string label;
    int mark = 0;
    static void Reflect(platform::TypeBuilder<FuzzProbe>& t) {
        t.Field("label", &FuzzProbe::label).Field("mark", &FuzzProbe::mark);
    }
};

class FuzzMarker : public platform::Component {
public:
    int mark = 0;
    static void Reflect(platform::TypeBuilder<FuzzMarker>& t) {
        t.Field("mark", &FuzzMarker::mark);
    }
};

// Carries one field of each kind the reader converts, so that input naming "TestFields" can reach
// every conversion. A field is read from the file only if it is listed in Reflect, and a new
// reference field must also be followed in CheckReferences, or bad targets in it go unnoticed.
class FuzzFields : public platform::Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    // The 8-bit and 64-bit unsigned fields confront the reader with numbers that don't fit a plain
    // int in either direction.
    uint8_t small = 0;
    uint64_t big = 0;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    // glm's constructor takes w first, so this is the identity rotation.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    platform::FillMethod mode = platform::FillMethod::None;
    std::vector<int> numbers;
    std::vector<std::string> words;
    Ref<GameObject> target;
    // Accepts one component type only, while target refers to a whole object; the two take
    // different paths to resolve.
    Ref<FuzzProbe> probe;
    std::vector<Ref<GameObject>> targets;

    static void Reflect(platform::TypeBuilder<FuzzFields>& t) {
        t.Field("count", &FuzzFields::count)
            .Field("speed", &FuzzFields::speed)
            .Field("flag", &FuzzFields::flag)
            .Field("small", &FuzzFields::small)
            .Field("big", &FuzzFields::big)
            .Field("label", &FuzzFields::label)
            .Field("size", &FuzzFields::size)
            .Field("offset", &FuzzFields::offset)
            .Field("tint", &FuzzFields::tint)
            .Field("turn", &FuzzFields::turn)
            .Field("mode", &FuzzFields::mode)
            .Field("numbers", &FuzzFields::numbers)
            .Field("words", &FuzzFields::words)
            .Field("target", &FuzzFields::target)
            .Field("probe", &FuzzFields::probe)
            .Field("targets", &FuzzFields::targets);
    }
};

// Gathers the object, its components and all its descendants. They are stored as Object pointers,
// so references to objects and to components can be looked up in one set.
void Collect(const GameObject& o, std::set<const Object*>& out) {
    out.insert(&o);
    for (const auto& c : o.Components()) out.insert(c.get());
    for (const auto& child : o.Children()) Collect(*child, out);
}

/// Aborts when a reference of the tree at `o` points at none of `allowed`.
void CheckReferences(const GameObject& o, const std::set<const Object*>& allowed) {
    // Null passes: a reference that leads nowhere may be left empty, but must not point outside
    // the tree. The target is compared by address and never dereferenced, so a dangling one is
    // caught here too.
    auto check = [&allowed](Object* target) {
        if (target && !allowed.count(target)) std::abort();
    };
    for (const auto& c : o.Components()) {
        // Components of other types are not looked into: the references followed are those of
        // FuzzFields and the click bindings of Button.
        if (const auto* f = dynamic_cast<const FuzzFields*>(c.get())) {
            check(f->target.Target());
            check(f->probe.Target());
            for (const auto& r : f->targets) check(r.Target());
        }
        if (const auto* b = dynamic_cast<const platform::Button*>(c.get()))
            for (const auto& binding : b->onClick) check(binding.target.Target());
    }
    for (const auto& child : o.Children()) CheckReferences(*child, allowed);
}

// Checks the loaded roots first and then a clone of each. An empty list passes, which is how
// refused input ends.
void CheckLoaded(const std::vector<std::unique_ptr<GameObject>>& roots) {
    std::set<const Object*> loaded;
    // All roots are collected before any is checked, because a reference may lead from one root
    // into another.
    for (const auto& r : roots) Collect(*r, loaded);
    for (const auto& r : roots) {
        CheckReferences(*r, loaded);
        const auto copy = platform::ObjectCloner::Clone(*r);
        // A fresh set for each root: with roots A and B, the copy of A may point into itself or at
        // B, but addresses from an earlier copy, destroyed at the end of its pass, are not carried
        // over.
        std::set<const Object*> allowed = loaded;
        Collect(*copy, allowed);
        CheckReferences(*copy, allowed);
    }
}

}  // namespace

// libFuzzer calls this once before the first input. The component types and search roots must be
// in place by then, as reading a file looks types up by name and nested prefabs by path.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Malformed input is the normal case here, and a message for each would flood the output and
    // slow the run.
    platform::Log::SetQuiet(true);
    emberhold::Game::RegisterComponents();
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<FuzzFields>("TestFields");
    registry.Register<FuzzProbe>("TestProbe");
    registry.Register<FuzzMarker>("TestMarker");
    // Two steps up from the source: tests/fuzz/scene_loader_fuzz.cpp gives tests/fuzz, then tests,
    // and so tests/fixtures. This relies on __FILE__ naming a path that still resolves when the
    // fuzzer runs.
    const auto fixtures = std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures";
    platform::Resources::SetSearchRoots(
        {fixtures, EMBERHOLD_ASSETS_DIR, EMBERHOLD_GENERATED_ASSETS_DIR});
    return 0;
}

// Gives the same bytes to both readers, as a scene with any number of roots and as a prefab with
// at most one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built with an explicit size, since the data has no terminator and may hold zero bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckLoaded(platform::SceneLoader::LoadScene("Scenes/Fuzz.json", text));
    // A prefab's single root is wrapped in a list to share CheckLoaded; a refused one leaves the
    // list empty.
    std::vector<std::unique_ptr<GameObject>> prefab;
    if (auto root = platform::SceneLoader::LoadPrefab("Prefabs/Fuzz.json", text))
        prefab.push_back(std::move(root));
    CheckLoaded(prefab);
    return 0;
}
