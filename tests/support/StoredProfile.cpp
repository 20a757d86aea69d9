/*
 * Digs the player record out of a data directory: it parses prefs.json as a preference store, then
 * parses the text held under "user.dat" as JSON of its own.
 */
#include "support/StoredProfile.h"

#include <fstream>
#include <iterator>

#include "platform/storage/PreferenceStore.h"

namespace emberhold::test {

nlohmann::json StoredProfile(const std::string& dataDir, std::string& error) {
    std::ifstream in(dataDir + "/prefs.json");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const auto store = platform::PreferenceStore::Parse(text, error);
    if (!store) return nullptr;
    const auto record = store->entries.find("user.dat");
    // An entry of another type is reported just like a missing one.
    if (record == store->entries.end() || !std::holds_alternative<std::string>(record->second)) {
        error = "no user.dat text in " + dataDir + "/prefs.json";
        return nullptr;
    }
    return nlohmann::json::parse(std::get<std::string>(record->second), nullptr, false);
}

}  // namespace emberhold::test
