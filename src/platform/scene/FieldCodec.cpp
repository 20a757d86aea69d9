/*
 * Reads colours and rotations, each of which may be written in two forms. A value is stored only
 * once it has parsed completely, so a failed read leaves the field as it was.
 */
#include "platform/scene/FieldCodec.h"

#include <cstdlib>

#include "platform/scene/Transform.h"

namespace platform {
namespace {

bool ParseHexColour(const std::string& s, glm::vec4& v) {
    // The sizes include the '#'. Every digit is checked first because strtol would accept signs or
    // stop early without an error.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto channel = [&](size_t i) {
        return std::strtol(s.substr(i, 2).c_str(), nullptr, 16) / 255.0f;
    };
    // "#ff8000" becomes 1, 128 / 255 = 0.502, 0, with alpha 1.
    v = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return true;
}

}  // namespace

bool FieldCodec<glm::vec4>::Read(const nlohmann::json& j, glm::vec4& v, FieldReadContext& ctx) {
    if (j.is_string()) {
        if (ParseHexColour(j.get<std::string>(), v)) return true;
        ctx.error = "expected \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    // Alpha starts at 1, so a three-number array gives an opaque colour.
    glm::vec4 c(0.0f, 0.0f, 0.0f, 1.0f);
    if (!detail::ReadFloats(j, &c.x, 3, 4))
        return ctx.error = "expected [r, g, b] or [r, g, b, a]", false;
    v = c;
    return true;
}

bool FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& v, FieldReadContext& ctx) {
    glm::vec3 euler;
    if (detail::ReadFloats(j, &euler.x, 3, 3)) {
        v = Transform::Euler(euler);
        return true;
    }
    // Requiring exactly four members also rejects objects with extra keys.
    if (j.is_object() && j.size() == 4 && j.contains("x") && j.contains("y") && j.contains("z") &&
        j.contains("w") && j["x"].is_number() && j["y"].is_number() && j["z"].is_number() &&
        j["w"].is_number()) {
        // The constructor takes w first.
        glm::quat q(j["w"].get<float>(), j["x"].get<float>(), j["y"].get<float>(),
                    j["z"].get<float>());
        // A length near zero has no direction to normalise.
        if (glm::length(q) < 1e-6f) return ctx.error = "zero quaternion", false;
        v = glm::normalize(q);
        return true;
    }
    ctx.error = "expected Euler degrees [x, y, z] or {\"x\",\"y\",\"z\",\"w\"}";
    return false;
}

}  // namespace platform
