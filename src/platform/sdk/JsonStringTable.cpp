/*
 * Reads a flat JSON object into a table of strings. ReadFile loads the bytes under a size limit
 * and hands them to Parse, which converts each value with AsText. A failure at any step returns
 * nullopt with the reason in error, never a partial table.
 */
#include "platform/sdk/JsonStringTable.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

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
            // Numbers keep their JSON spelling: 3 becomes "3" and 0.5 becomes "0.5".
            return value.dump();
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<StringTable> JsonStringTable::Parse(std::string_view text, std::string& error) {
    // The last argument turns exceptions off; bad input, including empty text, yields a discarded
    // value instead.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = fmt::format("expected a JSON object, found {}", root.type_name());
        return std::nullopt;
    }
    StringTable table;
    for (const auto& [key, value] : root.items()) {
        // A null counts as if the key were absent, whereas an array or nested object makes the
        // whole parse fail.
        if (value.is_null()) continue;
        auto converted = AsText(value);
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::string text;
    // Asks for one byte more than allowed, so a file of exactly MAX_FILE_BYTES passes and any
    // larger one is noticed without reading the rest.
    text.resize(MAX_FILE_BYTES + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MAX_FILE_BYTES) {
        error = fmt::format("larger than {} bytes", MAX_FILE_BYTES);
        return std::nullopt;
    }
    // A file shorter than the buffer sets the eof and fail bits in normal use, so only bad() marks
    // a real read error.
    if (in.bad()) {
        error = "read failed";
        return std::nullopt;
    }
    return Parse(text, error);
}

}  // namespace platform
