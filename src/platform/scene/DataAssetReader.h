#pragma once
// Reads a data asset (a JSON object of named values, e.g. "GameConst") with the same value
// codecs as scene files. A key that is missing keeps its default; a key of the wrong type keeps
// its default and is reported with the file and the key; unknown keys are reported once.
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/scene/FieldCodec.h"

namespace platform {

class DataAssetReader {
public:
    /// Parses `text`; a text that is not a JSON object is reported and reads nothing.
    /// With `knownKeys`, every other key is reported (and ignored).
    DataAssetReader(std::string file, std::string_view text,
                    const std::set<std::string>& knownKeys = {});

    /// The text was a JSON object.
    bool Ok() const { return ok_; }
    /// The file name used in reports.
    const std::string& File() const { return file_; }

    /// Reads `key` into `out` when present and valid; otherwise `out` is left as it was.
    template <class V>
    bool Read(const char* key, V& out) const {
        if (!ok_ || !json_.contains(key)) return false;
        FieldReadContext ctx;
        V value = out;
        if (!FieldCodec<V>::Read(json_[key], value, ctx)) {
            Log::Error("{}: {}: {}; kept the default", file_, key, ctx.error);
            return false;
        }
        out = std::move(value);
        return true;
    }

private:
    std::string file_;
    nlohmann::json json_;
    bool ok_ = false;
};

}  // namespace platform
