#pragma once
// The shop's catalogue, from the data asset "ShopData": the skin names in display order, the
// starting skin first. Every name becomes part of resource paths, so only plain names
// ([A-Za-z0-9_-]) are kept; a missing, unreadable or empty catalogue falls back to "Default".
#include <string>
#include <string_view>
#include <vector>

class ShopData {
public:
    /// Resource path of the asset.
    static constexpr const char* RESOURCE = "ShopData";

    /// Skin names shown in the shop, in display order; never empty.
    std::vector<std::string> skinList{"Default"};

    /// The skin every player starts with (the first entry).
    const std::string& StartingSkin() const { return skinList.front(); }
    /// Whether `name` is an entry of the catalogue.
    bool Contains(std::string_view name) const;

    /// Reads the asset's JSON text; bad entries are dropped and reported with `file`.
    static ShopData FromJson(const std::string& file, std::string_view text);
    /// Loads the asset "ShopData"; the fallback catalogue when it is missing (reported).
    static ShopData Load();
    /// True for a name that may stand as one segment of a resource path.
    static bool IsPlainName(std::string_view name);
};
