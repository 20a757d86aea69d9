#include "core/GameConst.h"

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Resources.h"

namespace {

template <class V>
void ReadField(const nlohmann::json& j, const char* key, V& out, const std::string& file) {
    if (!j.contains(key)) return;
    platform::FieldReadContext ctx;
    V value = out;
    if (platform::FieldCodec<V>::Read(j[key], value, ctx))
        out = value;
    else
        platform::Log::Error("{}: {}: {}; kept the default", file, key, ctx.error);
}

// A layer mask is written as the list of its layer numbers.
void ReadMask(const nlohmann::json& j, const char* key, uint32_t& out, const std::string& file) {
    if (!j.contains(key)) return;
    if (!j[key].is_array()) {
        platform::Log::Error("{}: {}: expected a list of layer numbers; kept the default", file,
                             key);
        return;
    }
    uint32_t mask = 0;
    for (const auto& l : j[key]) {
        if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31) {
            platform::Log::Error("{}: {}: expected a list of layer numbers 0-31; kept the default",
                                 file, key);
            return;
        }
        mask |= 1u << l.get<int>();
    }
    out = mask;
}

}  // namespace

GameConst GameConst::FromJson(const std::string& file, const std::string& text) {
    GameConst c;
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        platform::Log::Error("{}: not a JSON object; using the defaults", file);
        return c;
    }
    ReadField(j, "characterLayer", c.characterLayer, file);
    ReadMask(j, "attackLayer", c.attackLayer, file);
    ReadField(j, "invisibleLayer", c.invisibleLayer, file);
    ReadField(j, "dynamicObjectLayer", c.dynamicObjectLayer, file);
    ReadField(j, "hitEffect", c.hitEffect, file);
    ReadField(j, "handTag", c.handTag, file);
    ReadField(j, "sightRadius", c.sightRadius, file);
    return c;
}

const GameConst& GameConst::Data() {
    static const GameConst data = [] {
        const auto text = platform::Resources::LoadText("GameConst");
        return text ? FromJson("GameConst", *text) : GameConst{};
    }();
    return data;
}
