#pragma once
// The shop's persisted record, stored under "shop_save" as {"owned": [names], "currentSkin":
// name}. Reading checks only the shape; which names are acceptable is the shop's decision.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ShopSave {
    /// Names of owned skins, in the order they were unlocked; may hold duplicates.
    std::vector<std::string> owned;
    /// Name of the selected skin; empty while none is selected (stored as null).
    std::string currentSkin;

    /// The stored form: "owned", then "currentSkin".
    std::string ToJson() const;
    /// Reads a stored record. A key that is missing keeps its default; a key or entry of the
    /// wrong type is left out and named in `problems`. None when the text is not a JSON object.
    static std::optional<ShopSave> FromJson(std::string_view text,
                                            std::vector<std::string>& problems);
};
