/*
 * Converts the shop record to and from JSON text. FromJson starts from a default record and fills
 * in only values of the right type, so a bad entry costs no more than itself.
 */
#include "progression/ShopSave.h"

#include <nlohmann/json.hpp>

std::string ShopSave::ToJson() const {
    nlohmann::ordered_json j;
    j["owned"] = owned;
    // An empty selection is written as null, which FromJson accepts without reporting a problem.
    if (currentSkin.empty())
        j["currentSkin"] = nullptr;
    else
        j["currentSkin"] = currentSkin;
    // The replace handler substitutes invalid UTF-8 in a name, where the default handler would
    // make dump throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ShopSave> ShopSave::FromJson(std::string_view text,
                                           std::vector<std::string>& problems) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    ShopSave save;
    if (j.contains("owned")) {
        if (!j["owned"].is_array()) {
            problems.push_back("owned: expected an array of names");
        } else {
            for (const auto& entry : j["owned"]) {
                if (entry.is_string())
                    save.owned.push_back(entry.get<std::string>());
                else
                    problems.push_back("owned: an entry that is not a name was dropped");
            }
        }
    }
    if (j.contains("currentSkin")) {
        const auto& v = j["currentSkin"];
        if (v.is_string())
            save.currentSkin = v.get<std::string>();
        else if (!v.is_null())
            problems.push_back("currentSkin: expected a name");
    }
    return save;
}
