#pragma once
// Copies of damaged saved data, kept beside the original so nothing a player had is lost. Every
// copy gets its own name, <name>.bad.<UTC time stamp> ("-2", "-3" within the same second), and
// only the oldest copies beyond KEEP are removed; a plain <name>.bad from older builds counts as
// the oldest.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SetAside {
public:
    /// How many copies of one name are kept.
    static constexpr std::size_t KEEP = 5;

    /// A name for a new copy of `name` that `taken` does not hold yet.
    static std::string NewName(std::string_view name,
                               const std::function<bool(const std::string&)>& taken);
    /// True when `candidate` names a copy of `name` (as NewName makes, or the plain old form).
    static bool IsCopyOf(std::string_view candidate, std::string_view name);
    /// The copies of `name` among `names` that are beyond the newest KEEP, oldest first.
    static std::vector<std::string> Surplus(std::string_view name,
                                            const std::vector<std::string>& names);

    /// Renames `file` to a fresh copy name without replacing anything, then prunes its copies.
    /// The copy's path, or nullopt with `error`.
    static std::optional<std::filesystem::path> MoveFile(const std::filesystem::path& file,
                                                         std::string& error);
    /// Writes `text` as a fresh copy of `file`, then prunes its copies. The copy's path, or
    /// nullopt with `error`.
    static std::optional<std::filesystem::path> CopyText(const std::filesystem::path& file,
                                                         std::string_view text, std::string& error);
};

}  // namespace platform
