// Loads every shipped level through the real loader and reports what would break play:
// load errors (bad fields, missing references), a missing Level root or Player, a first-person
// player without a path, fires that belong to no zone, zones without targets, and fires the aim
// cannot reach from their zone, and a gameplay scene whose levelCount differs from the level
// files. Prints "file: object: problem" lines; exits 1 on any problem.
// Usage: level_check [LEVELS_FOLDER [GAMEPLAY_SCENE]].
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "core/ITarget.h"
#include "core/Level.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/spline/SplinePath.h"
#include "player/PlayerFPV.h"
#include "player/Zone.h"

namespace {

constexpr float AIM_REACH = 100.0f;

// Gathers the problems of one input file. Each check returns the count so that main can add them
// into the total that decides the exit code.
struct Report {
    std::string file;
    int problems = 0;
    void Problem(const std::string& where, const std::string& what) {
        std::printf("%s: %s: %s\n", file.c_str(), where.c_str(), what.c_str());
        ++problems;
    }
};

// Climbs from the fire through its parents and compares each object with each zone target, so a
// zone that lists a group also covers the fires nested below it. A target reference that resolves
// to null matches nothing, because the climb stops before o becomes null.
bool InZone(const std::vector<emberhold::Zone*>& zones, const platform::GameObject& fire) {
    for (const auto* z : zones)
        for (const auto& ref : z->Targets)
            for (const platform::GameObject* o = &fire; o; o = o->Parent())
                if (ref.Get() == o) return true;
    return false;
}

// Checks both directions: first from each zone down to its targets, then from every target in the
// level back to a zone. The second pass finds fires that no zone lists, which the first cannot
// see.
void CheckFirstPerson(const platform::GameObject& root, const emberhold::PlayerFPV& player,
                      Report& r) {
    const platform::SplinePath* path = player.path.Get();
    if (!path || path->WaypointCount() < 2)
        r.Problem(player.Owner().Path(), "PlayerFPV needs a path of at least 2 waypoints");
    const auto zones = root.GetComponentsInChildren<emberhold::Zone>(true);
    if (zones.empty()) r.Problem(root.Name(), "a first-person level needs at least one Zone");
    for (const auto* z : zones) {
        bool any = false;
        for (const auto& ref : z->Targets) {
            if (!ref.Get()) continue;
            for (ITarget* t : ref->GetComponentsInChildren<ITarget>(true)) {
                if (t->EmptyFire()) continue;
                // Set before the distance test, so a zone whose only fire is too far away gets the
                // reach problem and not the one about having no target.
                any = true;
                const float d = glm::distance(t->Position(), z->GetTransform().Position());
                // Straight-line distance from the zone's own position, with the limit included:
                // 100.0 passes, 100.5 is reported.
                if (d > AIM_REACH)
                    r.Problem(dynamic_cast<platform::Component*>(t)->Owner().Path(),
                              "out of the aim's reach from its zone (" + std::to_string(d) + " m)");
            }
        }
        if (!any) r.Problem(z->Owner().Path(), "zone without an unfinished target");
    }
    for (ITarget* t : root.GetComponentsInChildren<ITarget>(true)) {
        auto* c = dynamic_cast<platform::Component*>(t);
        // The null test on c must come before c->Owner(); a target that is not a Component is
        // skipped here.
        if (!t->EmptyFire() && c && !InZone(zones, c->Owner()))
            r.Problem(c->Owner().Path(), "fire outside every zone");
    }
}

int CheckLevel(const std::string& resource, const std::string& file) {
    Report r{file};
    // The listener turns each error logged during the load into a problem. It holds r by
    // reference, so it has to be removed before this function returns.
    const int listener =
        platform::Log::AddListener([&](platform::LogLevel level, const std::string& text) {
            if (level == platform::LogLevel::Error) r.Problem("load", text);
        });
    const platform::GameObject* root = platform::Resources::LoadPrefab(resource);
    platform::Log::RemoveListener(listener);
    // The extra one makes a failed load count even when nothing was logged: two logged errors give
    // 3, none gives 1.
    if (!root) return r.problems + 1;
    if (!root->GetComponent<Level>()) r.Problem(root->Name(), "the root has no Level component");
    auto* player = root->GetComponentInChildren<Player>(true);
    if (!player) r.Problem(root->Name(), "no Player in the level");
    // The cast gives null for a missing player as well as for another kind of Player, so both skip
    // the first-person rules.
    if (auto* fpv = dynamic_cast<emberhold::PlayerFPV*>(player)) CheckFirstPerson(*root, *fpv, r);
    return r.problems;
}

// The levelCount of the scene's Gameplay component, or a problem.
int CheckLevelCount(const std::filesystem::path& scene, size_t levelFiles) {
    Report r{scene.string()};
    std::ifstream in(scene);
    // With exceptions turned off, a missing or malformed file yields a discarded value, which the
    // next test reports.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json["objects"].is_array()) {
        r.Problem("file", "not a readable scene");
        return r.problems;
    }
    for (const auto& object : json["objects"]) {
        if (!object.is_object() || !object.contains("components")) continue;
        for (const auto& c : object["components"]) {
            if (!c.is_object() || c.value("type", "") != "Gameplay") continue;
            // A missing levelCount becomes -1, which can never equal a number of files and so is
            // reported as a mismatch.
            const auto count = c.value("levelCount", -1);
            if (count != static_cast<int64_t>(levelFiles))
                r.Problem(object.value("name", "?") + "/Gameplay",
                          "levelCount " + std::to_string(count) + " differs from the " +
                              std::to_string(levelFiles) + " level files");
            // The first Gameplay component settles the result; the problem after the loops is
            // reached only if none was found.
            return r.problems;
        }
    }
    r.Problem("objects", "no Gameplay component");
    return r.problems;
}

}  // namespace

int main(int argc, char** argv) {
    platform::Log::SetQuiet(true);
    emberhold::Game::RegisterComponents();
    const std::filesystem::path folder =
        argc > 1 ? argv[1] : std::filesystem::path(EMBERHOLD_ASSETS_DIR) / "Levels";
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no guaranteed order, so sorting keeps the report the same from run
    // to run.
    std::sort(files.begin(), files.end());
    const std::filesystem::path scene =
        argc > 2 ? argv[2] : folder.parent_path() / "Scenes" / "Gameplay.json";
    int problems = CheckLevelCount(scene, files.size());
    // The loader receives a resource name, such as Levels/a for a.json, while the full path only
    // labels the report lines.
    for (const auto& f : files) problems += CheckLevel("Levels/" + f.stem().string(), f.string());
    std::printf("%zu levels checked, %d problems\n", files.size(), problems);
    // A folder without level files fails too, even with zero problems.
    return problems == 0 && !files.empty() ? 0 : 1;
}
