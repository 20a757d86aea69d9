#pragma once
// How a mesh is coloured: enough for the drawing backend to pick a shader and its inputs.
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/FieldCodec.h"

namespace platform {

struct Material {
    /// Tint (RGBA 0..1), multiplied with the texture.
    glm::vec4 color{1.0f};
    /// Texture resource path ("Sprites/Water"); empty for a plain colour.
    std::string texture;
    /// Offset added to the uvs (texture repeats).
    glm::vec2 textureOffset{0.0f};
    /// Uv units per second the texture drifts by on its own, on game time.
    glm::vec2 scrollSpeed{0.0f};
    /// Metres per repeat of the texture laid over the surface in world space; 0 keeps the
    /// mesh's own uvs.
    float tiling = 0.0f;
    /// Drawn after opaque meshes with alpha blending and without depth writes.
    bool transparent = false;
};

/// Materials in files: {"color", "texture", "textureOffset", "scrollSpeed", "tiling",
/// "transparent"}, each optional (defaults above); any other key is an error.
template <>
struct FieldCodec<Material> {
    static bool Read(const nlohmann::json& j, Material& v, FieldReadContext& ctx);
};

}  // namespace platform
