#pragma once
// The durable key-value store behind the saved profile and settings: string, 32-bit integer and
// float entries kept in memory and written as one JSON file, prefs.json, in the data folder:
//   {"version": 1, "entries": {"SoundOn": {"i": 1}, "user.dat": {"s": "..."}, "x": {"f": 0.5}}}
// Flush replaces the file atomically, so a kill at any moment leaves the old or the new state.
// A damaged file is kept aside (SetAside) and the store starts empty; a bad entry in a readable
// file is reported and dropped, with a copy of the file kept aside. A file that permissions keep
// from being read is not damaged: it is left untouched and the store lives in memory only.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class PreferenceStore {
public:
    /// One stored value; the alternative held is the entry's type.
    using Value = std::variant<std::string, int32_t, float>;
    /// All entries by key, in key order.
    using Entries = std::map<std::string, Value, std::less<>>;

    /// An entry left out by Parse, and why.
    struct DroppedEntry {
        /// Key of the entry as written in the file.
        std::string key;
        /// What was wrong with its value.
        std::string reason;
    };

    /// What Parse read from a readable file.
    struct Parsed {
        /// The entries that were well formed.
        Entries entries;
        /// The entries that were not, in file order.
        std::vector<DroppedEntry> dropped;
    };

    /// Name of the store's file inside the data folder.
    static constexpr std::string_view FILE_NAME = "prefs.json";
    /// Format version written to, and required of, the file.
    static constexpr int FORMAT_VERSION = 1;
    /// Largest file read or written (bytes); a bigger file counts as unreadable.
    static constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;

    /// An empty store that lives in memory only: Flush never writes, it just clears the dirty flag.
    PreferenceStore();
    /// Loads `dataDir`/prefs.json: missing means empty; damaged means reported, kept aside under a
    /// name of its own and empty; not readable for permissions means reported, left untouched and
    /// in memory only. Never throws on bad content.
    explicit PreferenceStore(std::filesystem::path dataDir);
    /// Unflushed changes are lost; a store that is Current stops being it.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The store the running engine uses; with none set, a shared in-memory store that is never
    /// saved (a warning is logged the first time).
    static PreferenceStore& Current();
    /// Makes `store` the current one (nullptr: none); the caller owns it and keeps it alive.
    static void SetCurrent(PreferenceStore* store);

    /// True when an entry of any type is stored under `key`.
    bool HasKey(std::string_view key) const;
    /// The string under `key`, or `defaultValue` when absent or of another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// The integer under `key`, or `defaultValue` when absent or of another type.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    /// The float under `key`, or `defaultValue` when absent or of another type.
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    /// Stores a string entry, replacing any entry under `key`; bytes that break UTF-8 (in key or
    /// value) are replaced by U+FFFD with a warning. Marks the store dirty when anything changed.
    void SetString(std::string_view key, std::string_view value);
    /// Stores an integer entry, replacing any entry under `key`; marks dirty when anything changed.
    void SetInt(std::string_view key, int32_t value);
    /// Stores a float entry (kept bit-exact, NaN and infinities included, though a NaN's payload is
    /// not kept), replacing any entry under `key`; marks dirty when anything changed.
    void SetFloat(std::string_view key, float value);
    /// Keeps the entry under `key`, of whatever type, under a set-aside key of its own
    /// (`key`.bad.<stamp>), pruning the oldest such copies; the name used, empty when `key` holds
    /// nothing.
    std::string KeepAside(std::string_view key);
    /// Removes the entry under `key`, if any; marks dirty when one was removed.
    void DeleteKey(std::string_view key);
    /// Removes every entry; marks dirty when the store was not empty.
    void DeleteAll();
    /// Every key, sorted.
    std::vector<std::string> Keys() const;
    /// Deletes the files of the given plain names (no folders, no "..") in the store's folder;
    /// other names are refused and reported. Nothing for an in-memory store.
    void DeleteFilesBeside(std::initializer_list<std::string_view> names) const;

    /// True when there are changes that Flush has not written yet.
    bool IsDirty() const { return dirty; }
    /// Writes the entries atomically when dirty; a clean store writes nothing. On failure logs an
    /// error (once while the same error repeats), stays dirty and returns false; never throws.
    bool Flush();
    /// Path of the store's file; empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return filePath; }
    /// True when the file could not be read for permissions, so nothing is ever written to it.
    bool InMemoryOnly() const { return inMemoryOnly; }

    /// Reads file text into entries. Returns nullopt with `error` when the text is not JSON or not
    /// of the store's shape; bad single entries go to `dropped` instead. Safe on any bytes.
    static std::optional<Parsed> Parse(std::string_view text, std::string& error);
    /// The file text for `entries`, which Parse reads back to the same entries.
    static std::string Serialize(const Entries& entries);

private:
    void Load();
    void KeepFileAside(const std::string& error);
    void KeepOutOfTheWay(const std::string& error);
    void KeepCopyOfDropped(const std::vector<DroppedEntry>& dropped, std::string_view text);
    void Store(std::string_view key, Value value);

    std::filesystem::path filePath;
    Entries entries;
    bool dirty = false;
    bool inMemoryOnly = false;
    std::string lastWriteError;
};

}  // namespace platform
