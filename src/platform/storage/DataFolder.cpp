/*
 * Settles which folder holds the game's files and makes sure it exists. Choose only weighs the
 * values passed to it; Resolve hands it the process environment, then makes the answer absolute
 * and creates the folder. A failure travels as an empty optional with its text in `error`, and
 * Fail also logs it for Resolve.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/diagnostics/Log.h"

namespace platform {
namespace {

bool IsSet(const char* variable) {
    return variable != nullptr && *variable != '\0';
}

std::optional<std::filesystem::path> Fail(std::string& error, std::string text) {
    error = std::move(text);
    Log::Error("data folder: {}", error);
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::Choose(std::string_view dataDirOption,
                                                        const char* xdgDataHome, const char* home,
                                                        std::string& error) {
    if (!dataDirOption.empty()) return std::filesystem::path(dataDirOption);
    // The base-directory rules say a relative value is invalid and must be ignored.
    if (IsSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / APP_FOLDER;
    }
    if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / APP_FOLDER;
    error = "no --data-dir given and neither XDG_DATA_HOME nor HOME is set";
    return std::nullopt;
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view dataDirOption,
                                                         std::string& error) {
    std::optional<std::filesystem::path> chosen =
        Choose(dataDirOption, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
    // Fail takes its text by value, so passing `error` twice copies the reason from Choose before
    // it is assigned.
    if (!chosen) return Fail(error, error);
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(*chosen, ec);
    if (ec) return Fail(error, "cannot make " + chosen->string() + " absolute: " + ec.message());
    // An existing folder makes this return false without setting `ec`, so the error code is
    // tested, not the result.
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(error, "cannot create " + folder.string() + ": " + ec.message());
    return folder;
}

}  // namespace platform
