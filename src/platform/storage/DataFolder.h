#pragma once
// Where the game keeps its files (preferences, log, events): the --data-dir value when given, else
// the user's data home as the XDG base-directory rules define it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DataFolder {
public:
    /// Name of the game's folder under the user's data home.
    static constexpr std::string_view APP_FOLDER = "emberhold";

    /// The folder to use, touching nothing: `dataDirOption` (the --data-dir value, empty when not
    /// given) if set, else `xdgDataHome`/emberhold when that is an absolute path, else
    /// `home`/.local/share/emberhold (a null or empty variable counts as unset). Returns nullopt
    /// with `error` when none applies.
    static std::optional<std::filesystem::path> Choose(std::string_view dataDirOption,
                                                       const char* xdgDataHome, const char* home,
                                                       std::string& error);
    /// Chooses from the process environment, makes the result absolute and creates it with its
    /// parents. On failure logs an error and returns nullopt with the same text in `error`.
    static std::optional<std::filesystem::path> Resolve(std::string_view dataDirOption,
                                                        std::string& error);
};

}  // namespace platform
