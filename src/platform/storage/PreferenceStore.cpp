/*
 * Keeps typed preferences in memory and mirrors them to one JSON file. A store given a folder
 * reads the file once, in its constructor, through Load and Parse; after that the getters and
 * setters work on the map alone. Store and the delete methods set dirty when something really
 * changed, and Flush writes the whole map out only then. The destructor does not flush, so changes
 * made since the last Flush are lost with the store. Callers reach the installed store through
 * Current().
 */
#include "platform/storage/PreferenceStore.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/SetAside.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Not owned; the destructor clears it so that Current() cannot return a destroyed store.
PreferenceStore* currentStore = nullptr;

// JSON has no NaN or infinities; these strings stand in for them.
constexpr std::string_view NAN_TEXT = "nan";
constexpr std::string_view INFINITY_TEXT = "inf";
constexpr std::string_view NEGATIVE_INFINITY_TEXT = "-inf";

std::optional<PreferenceStore::Value> ParseInt(const Json& value, std::string& reason) {
    if (!value.is_number_integer()) {
        reason = "\"i\" does not hold an integer";
        return std::nullopt;
    }
    constexpr int64_t LOW = std::numeric_limits<int32_t>::min();
    constexpr int64_t HIGH = std::numeric_limits<int32_t>::max();
    // The library keeps parsed numbers without a minus sign as unsigned. Comparing them as
    // uint64_t matters for 18446744073709551615, which would turn into -1 as an int64_t and slip
    // through.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<uint64_t>() <= static_cast<uint64_t>(HIGH)
                             : value.get<int64_t>() >= LOW && value.get<int64_t>() <= HIGH;
    if (!inRange) {
        reason = "\"i\" is outside the 32-bit integer range";
        return std::nullopt;
    }
    return static_cast<int32_t>(value.get<int64_t>());
}

// Strings other than the three names fall through to the number check and fail there. Whole
// numbers such as 3 are accepted as floats.
std::optional<PreferenceStore::Value> ParseFloat(const Json& value, std::string& reason) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == NAN_TEXT) return std::numeric_limits<float>::quiet_NaN();
        if (text == INFINITY_TEXT) return std::numeric_limits<float>::infinity();
        if (text == NEGATIVE_INFINITY_TEXT) return -std::numeric_limits<float>::infinity();
    }
    if (!value.is_number()) {
        reason = "\"f\" does not hold a number (nor \"nan\", \"inf\", \"-inf\")";
        return std::nullopt;
    }
    const double number = value.get<double>();
    // Must come before the cast: converting a double outside the float range, such as 1e39, is
    // undefined.
    if (std::fabs(number) > FLT_MAX) {
        reason = "\"f\" is outside the float range";
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// One member means one type: {"i": 5} gives the int32_t 5, while {"i": 5, "s": "x"} and {} are
// refused. The size check also makes begin() below valid to read.
std::optional<PreferenceStore::Value> ParseEntry(const Json& entry, std::string& reason) {
    if (!entry.is_object() || entry.size() != 1) {
        reason = "not an object with exactly one of \"s\", \"i\", \"f\"";
        return std::nullopt;
    }
    const auto first = entry.begin();
    const std::string& tag = first.key();
    const Json& value = first.value();
    if (tag == "s") {
        if (value.is_string()) return value.get<std::string>();
        reason = "\"s\" does not hold a string";
        return std::nullopt;
    }
    if (tag == "i") return ParseInt(value, reason);
    if (tag == "f") return ParseFloat(value, reason);
    reason = fmt::format("unknown type {}", JsonFile::Quoted(tag));
    return std::nullopt;
}

// Writes what ParseEntry reads back. A float widens to double exactly, so 0.1f goes out as
// 0.10000000149011612 and returns as the same float.
nlohmann::ordered_json EntryToJson(const PreferenceStore::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return {{"s", *text}};
    if (const auto* number = std::get_if<int32_t>(&value)) return {{"i", *number}};
    const float f = std::get<float>(value);
    if (std::isnan(f)) return {{"f", NAN_TEXT}};
    if (std::isinf(f)) return {{"f", f > 0 ? INFINITY_TEXT : NEGATIVE_INFINITY_TEXT}};
    return {{"f", f}};
}

// Floats compare by bits, so storing -0 over 0 or NaN over NaN counts as a change exactly when it
// is.
bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

std::string ValidUtf8(std::string_view text, std::string_view what, std::string_view key) {
    if (JsonFile::IsValidUtf8(text)) return std::string(text);
    std::string fixed = JsonFile::ToValidUtf8(text);
    Log::Warn("prefs: the {} of entry {} is not valid UTF-8; broken bytes stored as U+FFFD", what,
              JsonFile::Quoted(key));
    return fixed;
}

}  // namespace

// Leaves filePath empty, which marks a store that lives in memory: Flush then writes nothing.
PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path dataDir)
    : filePath(std::move(dataDir) / FILE_NAME) {
    Load();
}

PreferenceStore::~PreferenceStore() {
    if (currentStore == this) currentStore = nullptr;
}

// The fallback is shared by all callers while no store is set; what they put there does not carry
// over to a store installed later.
PreferenceStore& PreferenceStore::Current() {
    if (currentStore) return *currentStore;
    static PreferenceStore fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warn("prefs: no preference store is set; using one in memory that is never saved");
    }
    return fallback;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
    currentStore = store;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return entries.contains(key);
}

// The getters do not convert: a key holding the integer 5 gives GetString its default, just as an
// absent key does.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = entries.find(key);
    const auto* value = it == entries.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = entries.find(key);
    const auto* value = it == entries.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = entries.find(key);
    const auto* value = it == entries.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Store(key, ValidUtf8(value, "value", key));
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Store(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = entries.find(key);
    if (it == entries.end()) return;
    entries.erase(it);
    dirty = true;
}

void PreferenceStore::DeleteAll() {
    if (entries.empty()) return;
    entries.clear();
    dirty = true;
}

// Deletes at once, without waiting for Flush. A file that does not exist is no error, since remove
// reports that without setting ec.
void PreferenceStore::DeleteFilesBeside(std::initializer_list<std::string_view> names) const {
    if (filePath.empty()) return;
    const std::filesystem::path folder = filePath.parent_path();
    for (std::string_view name : names) {
        // A slash could lead out of the folder, and a zero byte would cut the name short in the
        // system call, so some other file would be deleted.
        const bool plain = !name.empty() && name != "." && name != ".." &&
                           name.find('/') == std::string_view::npos &&
                           name.find('\0') == std::string_view::npos;
        if (!plain) {
            Log::Error("{}: not deleting \"{}\": not a plain file name", folder.string(), name);
            continue;
        }
        std::error_code ec;
        std::filesystem::remove(folder / std::string(name), ec);
        if (ec) Log::Error("{}: cannot delete {}: {}", folder.string(), name, ec.message());
    }
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& [key, value] : entries) keys.push_back(key);
    return keys;
}

bool PreferenceStore::Flush() {
    if (!dirty) return true;
    // Memory-only stores report success and become clean, so callers need not treat them apart.
    if (filePath.empty() || inMemoryOnly) {
        dirty = false;
        return true;
    }
    std::string error;
    const std::string text = Serialize(entries);
    // Load reads with the same limit, so a larger file would be refused at the next start.
    if (text.size() > MAX_FILE_BYTES) {
        error = fmt::format("{} bytes is over the limit of {}", text.size(), MAX_FILE_BYTES);
    } else if (JsonFile::WriteAtomic(filePath, text, error)) {
        // A leftover error means the previous write failed; the recovery is logged once, as the
        // text is cleared next.
        if (!lastWriteError.empty()) Log::Info("prefs: {} written again", filePath.string());
        lastWriteError.clear();
        dirty = false;
        return true;
    }
    // A store flushed every frame would repeat the same error 60 times a second.
    if (error != lastWriteError) {
        Log::Error("prefs: cannot write {}: {}; changes kept in memory, retried at the next flush",
                   filePath.string(), error);
    }
    // dirty stays true, so the next Flush tries again, and an error with a different text is
    // logged anew.
    lastWriteError = error;
    return false;
}

// Strict about the frame, lenient about the contents: a bad top level, version or entries object
// fails the whole text, while a bad entry goes to dropped with its reason and the others are kept.
std::optional<PreferenceStore::Parsed> PreferenceStore::Parse(std::string_view text,
                                                              std::string& error) {
    const std::optional<Json> json = JsonFile::Parse(text, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        error = "the top level is not an object";
        return std::nullopt;
    }
    const auto version = json->find("version");
    if (version == json->end() || !version->is_number_integer() || *version != FORMAT_VERSION) {
        error = fmt::format("\"version\" is missing or not {}", FORMAT_VERSION);
        return std::nullopt;
    }
    const auto items = json->find("entries");
    if (items == json->end() || !items->is_object()) {
        error = "\"entries\" is missing or not an object";
        return std::nullopt;
    }
    Parsed parsed;
    for (const auto& [key, entry] : items->items()) {
        std::string reason;
        if (auto value = ParseEntry(entry, reason)) {
            parsed.entries.emplace(key, std::move(*value));
        } else {
            parsed.dropped.push_back({key, std::move(reason)});
        }
    }
    return parsed;
}

// ordered_json keeps insertion order, so version comes first and the entries follow in the order
// the map yields them.
std::string PreferenceStore::Serialize(const Entries& entries) {
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries) items[key] = EntryToJson(value);
    const nlohmann::ordered_json document = {{"version", FORMAT_VERSION}, {"entries", items}};
    // Stored text is valid UTF-8 already; replacing rather than throwing keeps Flush
    // exception-free.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Each early return leaves entries empty, so reads give defaults; a missing file does so without
// any message. Nothing here sets dirty, so loading by itself gives Flush no reason to write.
void PreferenceStore::Load() {
    std::string text;
    std::string error;
    switch (JsonFile::ReadText(filePath, MAX_FILE_BYTES, text, error)) {
        case JsonFile::ReadStatus::Missing:
            return;
        case JsonFile::ReadStatus::Denied:
            KeepOutOfTheWay(error);
            return;
        case JsonFile::ReadStatus::Failed:
            KeepFileAside(error);
            return;
        case JsonFile::ReadStatus::Ok:
            break;
    }
    std::optional<Parsed> parsed = Parse(text, error);
    if (!parsed) {
        KeepFileAside(error);
        return;
    }
    entries = std::move(parsed->entries);
    if (!parsed->dropped.empty()) KeepCopyOfDropped(parsed->dropped, text);
}

void PreferenceStore::KeepFileAside(const std::string& error) {
    std::string moveError;
    const auto copy = SetAside::MoveFile(filePath, moveError);
    if (!copy) {
        Log::Error("prefs: {} cannot be read ({}), nor kept aside ({}); starting from defaults",
                   filePath.string(), error, moveError);
        return;
    }
    Log::Error("prefs: {} cannot be read ({}); kept aside as {}; starting from defaults",
               filePath.string(), error, copy->string());
}

// Someone else's file or a lost permission is not damage: moving or overwriting it could destroy
// the player's progress, so this run keeps everything in memory.
void PreferenceStore::KeepOutOfTheWay(const std::string& error) {
    // Flush checks this flag and returns before writing, which is what keeps the unreadable file
    // from being replaced.
    inMemoryOnly = true;
    Log::Error(
        "prefs: {} cannot be read ({}); it is left untouched and nothing will be saved this run: "
        "progress is kept in memory only until the file's permissions are fixed",
        filePath.string(), error);
}

// The file stays as it is until the next flush rewrites it without the bad entries; the copy keeps
// them for whoever wants to look.
void PreferenceStore::KeepCopyOfDropped(const std::vector<DroppedEntry>& dropped,
                                        std::string_view text) {
    for (const auto& entry : dropped) {
        Log::Error("prefs: {}: entry {} dropped: {}", filePath.string(),
                   JsonFile::Quoted(entry.key), entry.reason);
    }
    std::string error;
    if (const auto copy = SetAside::CopyText(filePath, text, error)) {
        Log::Warn("prefs: a copy of {} with the dropped entries is kept as {}", filePath.string(),
                  copy->string());
    } else {
        Log::Error("prefs: cannot keep a copy of {}: {}", filePath.string(), error);
    }
}

// Duplicates the value under a new name and leaves the original entry where it is; an absent key
// gives an empty name. The copy is an ordinary entry, so it reaches the file at the next Flush.
std::string PreferenceStore::KeepAside(std::string_view key) {
    const auto it = entries.find(key);
    if (it == entries.end()) return "";
    const std::string name =
        SetAside::NewName(key, [this](const std::string& n) { return entries.contains(n); });
    Value copy = it->second;
    Store(name, std::move(copy));
    // Listed after the new copy is stored, so Surplus sees that one too. The names are separate
    // strings, so deleting entries in the loop does not disturb them.
    std::vector<std::string> keys = Keys();
    for (const std::string& old : SetAside::Surplus(key, keys)) DeleteKey(old);
    return name;
}

void PreferenceStore::Store(std::string_view key, Value value) {
    // Repaired before the lookup, because entries holds repaired keys; searching with the broken
    // one would miss an existing entry.
    std::string validKey = ValidUtf8(key, "key", key);
    const auto it = entries.find(validKey);
    if (it != entries.end()) {
        // An equal value leaves dirty alone, so setting the same preference every frame causes no
        // file writes.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        entries.emplace(std::move(validKey), std::move(value));
    }
    dirty = true;
}

}  // namespace platform
