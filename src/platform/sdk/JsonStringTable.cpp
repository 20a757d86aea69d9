/*
 * Turns a flat JSON object into a table of strings. ReadFile loads the text under a size limit and
 * passes it to Parse, which converts each member through AsText. The result is all or nothing: one
 * unsupported value discards the entries already collected, so callers never get a partial table.
 */
#include "platform/sdk/JsonStringTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/storage/JsonFile.h"

namespace platform {
namespace {

std::optional<std::string> AsText(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            return value.get<std::string>();
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            // Numbers take their JSON spelling, so 5 becomes "5" and 1.50 becomes "1.5".
            return value.dump();
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<StringTable> JsonStringTable::Parse(std::string_view text, std::string& error) {
    const auto parsed = JsonFile::Parse(text, error);
    if (!parsed) {
        error = "not valid JSON: " + error;
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) {
        // For example, the text [1, 2] gives "expected a JSON object, found array".
        error = fmt::format("expected a JSON object, found {}", root.type_name());
        return std::nullopt;
    }
    StringTable table;
    for (const auto& [key, value] : root.items()) {
        // Skipped before conversion, because AsText has no text for null and would cause the table
        // to be rejected.
        if (value.is_null()) continue;
        auto converted = AsText(value);
        // Nested objects and arrays end up here.
        if (!converted) {
            error = fmt::format("key '{}': expected a string, number or boolean, found {}", key,
                                value.type_name());
            return std::nullopt;
        }
        table.emplace(key, std::move(*converted));
    }
    return table;
}

std::optional<StringTable> JsonStringTable::ReadFile(const std::filesystem::path& path,
                                                     std::string& error) {
    std::string text;
    switch (JsonFile::ReadText(path, MAX_FILE_BYTES, text, error)) {
        case JsonFile::ReadStatus::Missing:
            error = "cannot be opened";
            return std::nullopt;
        case JsonFile::ReadStatus::Denied:
        case JsonFile::ReadStatus::Failed:
            return std::nullopt;
        case JsonFile::ReadStatus::Ok:
            break;
    }
    return Parse(text, error);
}

}  // namespace platform
