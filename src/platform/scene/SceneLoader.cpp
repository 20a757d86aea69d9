/*
 * Turns the JSON text of a scene or prefab into trees of detached objects. ParseFile produces the
 * JSON, then a TreeReader builds each object recursively: header fields, components, then
 * children. References between objects are queued in the reader's shared context while fields are
 * read and are resolved by path once all the roots exist. Bad input is logged with file and object
 * path, and only the smallest broken piece is dropped, be it a field, a component or an object
 * with its subtree.
 */
#include "platform/scene/SceneLoader.h"

#include <set>

#include "platform/diagnostics/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/Resources.h"
#include "platform/storage/JsonFile.h"

namespace platform {
namespace {

// Roots have depth 0, so levels 0 to 64 are built and an object at depth 65 is refused. The limit
// bounds the recursion of ReadObject.
constexpr int MAX_DEPTH = 64;
// A new object key must be added here as well as read below, or each use of it is reported as
// unknown.
const std::set<std::string> OBJECT_KEYS = {"name",      "layer",      "tag",      "active",
                                           "transform", "components", "children", "prefab"};

class TreeReader {
public:
    explicit TreeReader(std::string file) : file_(std::move(file)) {}

    std::vector<std::unique_ptr<GameObject>> ReadRoots(const nlohmann::json& list) {
        std::vector<const nlohmann::json*> entries;
        for (const auto& entry : list) entries.push_back(&entry);
        return ReadRoots(entries);
    }

    // Entries by pointer: a hostile file may nest deeply, and copying JSON recurses.
    std::vector<std::unique_ptr<GameObject>> ReadRoots(
        const std::vector<const nlohmann::json*>& entries) {
        // Refused entries are left out, so the result can be shorter than the input and its
        // indexes need not match.
        std::vector<std::unique_ptr<GameObject>> roots;
        for (const nlohmann::json* entry : entries)
            if (auto obj = ReadObject(*entry, "", 0)) roots.push_back(std::move(obj));
        // Waits until the last root is built, so a field may refer to an object that comes later
        // in the file.
        ResolveReferences(roots);
        return roots;
    }

    void Report(const std::string& where, const std::string& what) {
        Log::Error("{}: {}: {}", file_, where, what);
    }

private:
    // Objects that cannot be built are refused before any of their fields queue a reference.
    std::unique_ptr<GameObject> ReadObject(const nlohmann::json& j, const std::string& parentPath,
                                           int depth) {
        // The key look-ups below need a JSON object. The parent's path is logged because this
        // entry has no name of its own.
        if (!j.is_object()) {
            Report(parentPath.empty() ? "(top level)" : parentPath,
                   "an object entry must be a JSON object; skipped");
            return nullptr;
        }
        // A name that is not a string is reported by ReadHeader; the path uses the default.
        const std::string name = j.contains("name") && j["name"].is_string()
                                     ? j["name"].get<std::string>()
                                 : j.contains("prefab") && j["prefab"].is_string()
                                     ? LastSegment(j["prefab"].get<std::string>())
                                     : std::string("GameObject");
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (depth > MAX_DEPTH) return Skip(path, "nested too deeply");
        // An unknown key is only reported; the object is still built from the keys that are known.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!OBJECT_KEYS.count(it.key())) Fail(path, "unknown key \"" + it.key() + "\"");

        std::unique_ptr<GameObject> obj;
        if (j.contains("prefab")) {
            // A null result has already been reported by InstantiateNested, so nothing is logged
            // again here.
            obj = InstantiateNested(j["prefab"], path);
            if (!obj) return nullptr;
        } else {
            obj = std::make_unique<GameObject>(name);
        }
        // A prefab copy arrives with its template's name. This gives it the entry's own name, or
        // the last part of the prefab path.
        obj->SetName(name);
        ReadHeader(j, *obj, path);
        // The object is still detached, so the components added here stay dormant and no hook sees
        // half-read fields.
        ReadComponents(j, *obj, path);
        if (j.contains("children")) {
            if (!j["children"].is_array()) {
                Fail(path, "children: expected an array");
            } else {
                for (const auto& c : j["children"])
                    if (auto child = ReadObject(c, path, depth + 1))
                        obj->AdoptChild(std::move(child));
            }
        }
        return obj;
    }

    std::unique_ptr<GameObject> Skip(const std::string& path, const std::string& why) {
        Report(path, why + "; object skipped");
        return nullptr;
    }

    // "Props/Crate" gives "Crate"; a path without a slash is returned whole.
    static std::string LastSegment(const std::string& p) {
        const auto slash = p.find_last_of('/');
        return slash == std::string::npos ? p : p.substr(slash + 1);
    }

    std::unique_ptr<GameObject> InstantiateNested(const nlohmann::json& ref,
                                                  const std::string& path) {
        if (!ref.is_string()) return Skip(path, "\"prefab\" must be a resource path");
        const std::string resource = ref.get<std::string>();
        const GameObject* tmpl = Resources::LoadPrefab(resource);
        if (!tmpl) return Skip(path, "prefab \"" + resource + "\" could not be loaded");
        // The template is shared by later loads, so the entry's changes go to a copy.
        return ObjectCloner::Clone(*tmpl);
    }

    // Each bad field is reported and skipped; the object keeps what it had for it.
    void ReadHeader(const nlohmann::json& j, GameObject& obj, const std::string& path) {
        if (j.contains("name") && !j["name"].is_string()) Fail(path, "name: expected a string");
        if (j.contains("layer")) {
            const auto& l = j["layer"];
            // The range is checked as long long before the value is narrowed to int, so a huge
            // number cannot wrap into 0-31.
            if (!l.is_number_integer() || l.get<long long>() < 0 || l.get<long long>() > 31)
                Fail(path, "layer: expected an integer 0-31");
            else
                obj.SetLayer(l.get<int>());
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string())
                Fail(path, "tag: expected a string");
            else
                obj.SetTag(j["tag"].get<std::string>());
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean())
                Fail(path, "active: expected true or false");
            else
                obj.SetActive(j["active"].get<bool>());
        }
        if (j.contains("transform")) ReadTransform(j["transform"], obj.GetTransform(), path);
    }

    void ReadTransform(const nlohmann::json& j, Transform& t, const std::string& path) {
        if (!j.is_object()) return Fail(path, "transform: expected an object");
        FieldReadContext ctx;
        // Each value is read into a local first, so a failed read leaves that part of the
        // transform as it was. ok stays false for an unknown key, which sends it to the same
        // report.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            bool ok = false;
            if (key == "position") {
                glm::vec3 p;
                if ((ok = FieldCodec<glm::vec3>::Read(*it, p, ctx))) t.SetLocalPosition(p);
            } else if (key == "rotation") {
                glm::quat r;
                if ((ok = FieldCodec<glm::quat>::Read(*it, r, ctx))) t.SetLocalRotation(r);
            } else if (key == "scale") {
                glm::vec3 s;
                if ((ok = FieldCodec<glm::vec3>::Read(*it, s, ctx))) t.SetLocalScale(s);
            } else {
                ctx.error = "unknown key";
            }
            if (!ok) Fail(path, "transform." + key + ": " + ctx.error);
        }
    }

    void ReadComponents(const nlohmann::json& j, GameObject& obj, const std::string& path) {
        if (!j.contains("components")) return;
        if (!j["components"].is_array()) return Fail(path, "components: expected an array");
        // On a prefab copy the n-th entry of a type changes the n-th component of that type, so
        // no component is read twice (its queued references would point into replaced arrays).
        std::set<const Component*> changed;
        for (const auto& c : j["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Fail(path, "components: each entry needs a \"type\" name; component skipped");
                continue;
            }
            const std::string type = c["type"].get<std::string>();
            const TypeInfo* info = ComponentRegistry::Instance().Find(type);
            if (!info) {
                Fail(path,
                     "components: unknown component type \"" + type + "\"; component skipped");
                continue;
            }
            Component* target = nullptr;
            if (j.contains("prefab")) {
                for (const auto& existing : obj.Components()) {
                    // With two colliders of one type in the prefab, the first two entries change
                    // them in order. A third finds none left and adds a new component.
                    if (existing->Type() == info->type && !changed.count(existing.get())) {
                        target = existing.get();
                        break;
                    }
                }
            }
            if (!target) target = &obj.AddComponent(info->create());
            // Added components are recorded too, so a later entry of the same type does not
            // overwrite them.
            changed.insert(target);
            ReadFields(c, *info, *target, path);
        }
    }

    void ReadFields(const nlohmann::json& c, const TypeInfo& info, Component& target,
                    const std::string& path) {
        // The field readers take an untyped pointer, which the type information derives from the
        // component.
        void* instance = info.instance(target);
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            const std::string field = info.name + "." + key;
            // Handled ahead of the field look-up, so "enabled" works for every component type
            // without being registered as a field.
            if (key == "enabled") {
                if (!it->is_boolean())
                    Fail(path, field + ": expected true or false");
                else
                    target.SetEnabled(it->get<bool>());
                continue;
            }
            const FieldInfo* f = info.FindField(key);
            if (!f) {
                Fail(path, field + ": unknown field");
                continue;
            }
            // The context is shared by all fields, so an error left by an earlier one must not
            // show up in this one's message.
            ctx_.error.clear();
            ctx_.where = path + ": " + field;
            if (!f->read(instance, *it, ctx_)) Fail(path, field + ": " + ctx_.error);
        }
    }

    void Fail(const std::string& path, const std::string& what) {
        // Messages that already end in "skipped", such as "component skipped", are kept; others
        // get "; skipped" added.
        Report(path, what.ends_with("skipped") ? what : what + "; skipped");
    }

    void ResolveReferences(std::vector<std::unique_ptr<GameObject>>& roots) {
        for (auto& ref : ctx_.references) {
            GameObject* target = FindByPath(roots, ref.path);
            std::string error;
            // Called even when no object was found, so resolve handles a null target and supplies
            // the error text.
            if (!ref.resolve(target, error))
                Report(ref.where, "reference \"" + ref.path + "\": " + error);
        }
        ctx_.references.clear();
    }

    // For "Level/Door/Handle" the root must be named "Level", and "Door/Handle" is then searched
    // below it. If that fails, the search goes on to the next root of the same name.
    static GameObject* FindByPath(std::vector<std::unique_ptr<GameObject>>& roots,
                                  const std::string& path) {
        const auto slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (auto& r : roots) {
            if (r->Name() != first) continue;
            if (slash == std::string::npos) return r.get();
            if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    std::string file_;
    // Shared by all objects of one read: error and where are overwritten per field, while
    // references pile up until ResolveReferences empties them.
    FieldReadContext ctx_;
};

// The file name serves only the message; the JSON comes from the text.
std::optional<nlohmann::json> ParseFile(const std::string& file, const std::string& text) {
    std::string error;
    auto j = JsonFile::Parse(text, error);
    if (!j) Log::Error("{}: not valid JSON ({}); nothing loaded", file, error);
    return j;
}

}  // namespace

// Returns null when the text is not JSON or its single top-level object is refused. Bad fields or
// children alone still give a usable prefab.
std::unique_ptr<GameObject> SceneLoader::LoadPrefab(const std::string& file,
                                                    const std::string& text) {
    auto j = ParseFile(file, text);
    if (!j) return nullptr;
    TreeReader reader(file);
    // The pointer list makes the whole document one entry. Passing the JSON itself would pick the
    // other overload, which walks over the object's values.
    auto roots = reader.ReadRoots(std::vector<const nlohmann::json*>{&*j});
    return roots.empty() ? nullptr : std::move(roots.front());
}

// An empty result can mean a failed load or a valid, empty "objects" array; only the failure is
// logged.
std::vector<std::unique_ptr<GameObject>> SceneLoader::LoadScene(const std::string& file,
                                                                const std::string& text) {
    auto j = ParseFile(file, text);
    if (!j) return {};
    TreeReader reader(file);
    if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
        reader.Report("(top level)", "a scene file needs an \"objects\" array; nothing loaded");
        return {};
    }
    return reader.ReadRoots((*j)["objects"]);
}

}  // namespace platform
