/*
 * Finds asset files under a list of root folders and turns them into text or cached prefab
 * templates. LoadPrefab checks the cache, then reads the file and hands the text to SceneLoader,
 * which calls back into LoadPrefab for nested prefabs. The search roots, the cache and the set of
 * paths being loaded live in one shared state.
 */
#include "platform/scene/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/diagnostics/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace platform {
namespace {

// 16u << 20 is 16,777,216 bytes (16 MiB). A file of exactly that size is read; a larger one is
// reported like a missing file.
constexpr std::uintmax_t MAX_RESOURCE_BYTES = 16u << 20;

struct ResourceState {
    std::vector<std::filesystem::path> roots{EMBERHOLD_ASSETS_DIR, EMBERHOLD_GENERATED_ASSETS_DIR};
    std::map<std::string, std::unique_ptr<GameObject>> prefabs;
    // Paths whose load is still running; meeting one again means a prefab includes itself,
    // directly or through others.
    std::set<std::string> loading;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > MAX_RESOURCE_BYTES) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

void Resources::SetSearchRoots(std::vector<std::filesystem::path> roots) {
    State().roots = std::move(roots);
    // Cached templates came from the old roots. Clearing destroys them, so pointers returned by
    // LoadPrefab earlier must not be used afterwards.
    ClearCache();
}

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.size() > 256 || path.front() == '/' || path.back() == '/')
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // "a//b" fails on its empty middle part and "a/../b" on "..", while "Levels/level001"
        // passes.
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
                return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Find(const std::string& path,
                                                     const std::string& extension) {
    // Checked before joining, because joining an absolute path to a root would replace the root.
    if (!IsSafePath(path)) return std::nullopt;
    for (const auto& root : State().roots) {
        auto candidate = root / (path + extension);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

const GameObject* Resources::LoadPrefab(const std::string& path) {
    auto& s = State();
    if (auto it = s.prefabs.find(path); it != s.prefabs.end()) return it->second.get();
    if (s.loading.count(path)) {
        Log::Error("resource {} includes itself", path);
        return nullptr;
    }
    const auto file = Find(path, ".json");
    const auto text = file ? ReadFile(*file) : std::nullopt;
    if (!text) {
        Log::Error("resource {} not found", path);
        return nullptr;
    }
    // Marked before parsing, since nested prefabs are loaded during the call below. A failed load
    // is not cached, so the next request reads the file again.
    s.loading.insert(path);
    auto root = SceneLoader::LoadPrefab(file->string(), *text);
    s.loading.erase(path);
    if (!root) return nullptr;
    const GameObject* result = root.get();
    s.prefabs[path] = std::move(root);
    return result;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const auto file = Find(path, ".json");
    auto text = file ? ReadFile(*file) : std::nullopt;
    if (!text) Log::Error("resource {} not found", path);
    return text;
}

void Resources::ClearCache() {
    State().prefabs.clear();
}

}  // namespace platform
