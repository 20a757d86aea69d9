#pragma once
// Resources by path without extension under the asset folders: "Levels/level001" is
// Levels/level001.json, "Sounds/win" is Sounds/win.wav, "Sprites/DJ" is Sprites/DJ.png.
// Shipped assets and build-generated assets are searched in that order. Paths are checked:
// only plain relative names, so stored text can never walk out of the asset folders.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Resources {
public:
    /// Folders searched in order; defaults to the shipped and the generated asset folders.
    static void SetSearchRoots(std::vector<std::filesystem::path> roots);
    /// True for a relative path of [A-Za-z0-9_-.] names joined by "/", with no "." or "..".
    static bool IsSafePath(const std::string& path);
    /// The file for `path` + `extension`, or none (no message: callers decide).
    static std::optional<std::filesystem::path> Find(const std::string& path,
                                                     const std::string& extension);
    /// A template object (dormant, cached); none plus one logged error naming the path.
    static const GameObject* LoadPrefab(const std::string& path);
    /// The text of "path.json"; none plus one logged error naming the path.
    static std::optional<std::string> LoadText(const std::string& path);
    /// Forgets cached templates (tests; after assets change).
    static void ClearCache();
};

}  // namespace platform
