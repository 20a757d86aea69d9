/*
 * Reads a material from a JSON object, handing each value to the codec of its field's type. The
 * first bad or unknown key stops the read with a message in `ctx.error`.
 */
#include "platform/render/Material.h"

#include <fmt/format.h>

namespace platform {
namespace {

// Puts the key in front of the codec's message, so nested errors name their field.
template <class V>
bool ReadKey(const nlohmann::json& j, const char* key, V& out, FieldReadContext& ctx) {
    if (!FieldCodec<V>::Read(j, out, ctx)) {
        ctx.error = fmt::format("{}: {}", key, ctx.error);
        return false;
    }
    return true;
}

}  // namespace

bool FieldCodec<Material>::Read(const nlohmann::json& j, Material& v, FieldReadContext& ctx) {
    if (!j.is_object()) return ctx.error = "expected a material object", false;
    // Working on a copy keeps `v` unchanged on failure, while absent keys retain their current
    // values.
    Material m = v;
    for (const auto& [key, value] : j.items()) {
        bool ok = false;
        if (key == "color") {
            ok = ReadKey(value, "color", m.color, ctx);
        } else if (key == "texture") {
            ok = ReadKey(value, "texture", m.texture, ctx);
        } else if (key == "textureOffset") {
            ok = ReadKey(value, "textureOffset", m.textureOffset, ctx);
        } else if (key == "scrollSpeed") {
            ok = ReadKey(value, "scrollSpeed", m.scrollSpeed, ctx);
        } else if (key == "tiling") {
            ok = ReadKey(value, "tiling", m.tiling, ctx);
            // Written as a negated comparison so that NaN is rejected too.
            if (ok && !(m.tiling >= 0.0f))
                ctx.error = "tiling: must be 0 or more metres", ok = false;
        } else if (key == "transparent") {
            ok = ReadKey(value, "transparent", m.transparent, ctx);
        } else {
            ctx.error = fmt::format("unknown material key \"{}\"", key);
        }
        if (!ok) return false;
    }
    v = std::move(m);
    return true;
}

}  // namespace platform
