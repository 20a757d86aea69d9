#pragma once
// Reads scene and prefab files (JSON object trees) into detached objects.
//
// An object: {"name", "layer", "tag", "active", "transform": {"position", "rotation", "scale"},
// "components": [{"type": "Fire", ...fields}], "children": [...]}. A child may instead be
// {"prefab": "Prefabs/Crate", ...} with the same keys as overrides; its "components" entries
// change the prefab's components of that type in order (the first entry the first one), and
// add one when the prefab has no more of that type. References are paths of names from
// the file's top level. Problems are reported with file, object path and field; a bad field,
// key or component is skipped alone (a field keeps the value it had), an object that cannot be
// built at all (not an object, its prefab unusable, nested too deeply) is skipped with its
// subtree, and loading never throws.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class GameObject;

class SceneLoader {
public:
    /// A prefab file holds one root object; null when the file or its root is unusable.
    static std::unique_ptr<GameObject> LoadPrefab(const std::string& file, const std::string& text);
    /// A scene file is {"objects": [...]} with the scene's root objects.
    static std::vector<std::unique_ptr<GameObject>> LoadScene(const std::string& file,
                                                              const std::string& text);
};

}  // namespace platform
