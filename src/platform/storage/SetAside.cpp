/*
 * Gives damaged data a name of its own beside the original and limits how many such copies remain.
 * MoveFile and CopyText both take a name from FreshPath, put the copy in place and only then call
 * Prune, so a failed attempt costs no older copy. NewName, IsCopyOf and Surplus work on plain
 * strings and share one name format, which Age takes apart for sorting, so a change to the format
 * has to reach all of them.
 */
#include "platform/storage/SetAside.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <system_error>
#include <tuple>

#include <fmt/format.h>

#include "platform/diagnostics/Log.h"
#include "platform/storage/JsonFile.h"

namespace platform {
namespace {

constexpr std::string_view BAD = ".bad";

// The fields have fixed widths and run from year down to second, so comparing two stamps as text
// orders them by time; Age depends on this.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Sort key of a copy: the plain old form first, then by stamp and by the number within a second.
std::tuple<bool, std::string, int> Age(std::string_view copy, std::string_view name) {
    // Needs a `copy` that IsCopyOf accepted; on text shorter than `name` plus BAD, substr would
    // throw.
    std::string_view rest = copy.substr(name.size() + BAD.size());
    if (rest.empty()) return {false, "", 0};
    rest.remove_prefix(1);
    // A stamp without a suffix counts as 1, ahead of "-2"; comparing numbers rather than text puts
    // "-10" after "-9".
    int number = 1;
    if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
        std::from_chars(rest.data() + dash + 1, rest.data() + rest.size(), number);
        rest = rest.substr(0, dash);
    }
    return {true, std::string(rest), number};
}

void Prune(const std::filesystem::path& file) {
    // A bare file name has an empty parent, which directory_iterator cannot open, so the current
    // folder is named instead.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    for (const std::string& old : SetAside::Surplus(file.filename().string(), names)) {
        std::filesystem::remove(folder / old, ec);
        if (ec)
            Log::Warn("cannot remove the old copy {}: {}", (folder / old).string(), ec.message());
    }
}

std::filesystem::path FreshPath(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    return folder / SetAside::NewName(file.filename().string(), [&](const std::string& name) {
               std::error_code ec;
               return std::filesystem::exists(folder / name, ec) || ec;
           });
}

}  // namespace

std::string SetAside::NewName(std::string_view name,
                              const std::function<bool(const std::string&)>& taken) {
    const std::string base = fmt::format("{}{}.{}", name, BAD, UtcStamp());
    std::string candidate = base;
    for (int n = 2; taken(candidate); ++n) candidate = fmt::format("{}-{}", base, n);
    return candidate;
}

bool SetAside::IsCopyOf(std::string_view candidate, std::string_view name) {
    if (!candidate.starts_with(name)) return false;
    const std::string_view rest = candidate.substr(name.size());
    // For "prefs.json", both "prefs.json.bad" and "prefs.json.bad.x" match, while
    // "prefs.json.bad." and "prefs.json.badge" do not; the size test also keeps the index in
    // range.
    return rest == BAD ||
           (rest.starts_with(BAD) && rest.size() > BAD.size() + 1 && rest[BAD.size()] == '.');
}

std::vector<std::string> SetAside::Surplus(std::string_view name,
                                           const std::vector<std::string>& names) {
    std::vector<std::string> copies;
    for (const auto& candidate : names)
        if (IsCopyOf(candidate, name)) copies.push_back(candidate);
    std::sort(copies.begin(), copies.end(), [&](const std::string& a, const std::string& b) {
        return Age(a, name) < Age(b, name);
    });
    // Returning early also keeps the unsigned subtraction below from wrapping. With seven copies
    // and KEEP at 5, the resize to 2 leaves the two oldest, which the sort put first.
    if (copies.size() <= KEEP) return {};
    copies.resize(copies.size() - KEEP);
    return copies;
}

std::optional<std::filesystem::path> SetAside::MoveFile(const std::filesystem::path& file,
                                                        std::string& error) {
    // link() refuses an existing name, so a copy made by another start is never replaced.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path copy = FreshPath(file);
        // Both names refer to the file until the unlink, so its data has a name at every moment.
        if (::link(file.c_str(), copy.c_str()) == 0) {
            ::unlink(file.c_str());
            Prune(file);
            return copy;
        }
        // The name was taken after FreshPath looked; the next round picks another.
        if (errno == EEXIST) continue;
        // Some file systems have no hard links; a rename after the check is the next best.
        std::error_code ec;
        std::filesystem::rename(file, copy, ec);
        if (!ec) {
            Prune(file);
            return copy;
        }
        error = ec.message();
        return std::nullopt;
    }
    error = "no free name for the copy";
    return std::nullopt;
}

std::optional<std::filesystem::path> SetAside::CopyText(const std::filesystem::path& file,
                                                        std::string_view text, std::string& error) {
    const std::filesystem::path copy = FreshPath(file);
    if (!JsonFile::WriteAtomic(copy, text, error)) return std::nullopt;
    Prune(file);
    return copy;
}

}  // namespace platform
