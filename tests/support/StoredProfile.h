#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace emberhold::test {

/// The player record ("user.dat") stored in `dataDir`'s prefs.json; null when it cannot be
/// read, with the reason in `error`.
nlohmann::json StoredProfile(const std::string& dataDir, std::string& error);

}  // namespace emberhold::test
