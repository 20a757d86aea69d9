#pragma once
// Shapes the engine draws without an image file: UI sprites named "Builtin/<Shape>" (a disc, a
// ring, an upward arrow) and the soft dot particles are drawn with. They are white with dark
// edges where an outline helps, so a tint colours them and they stay readable over the scene.
// Rows run bottom to top, as textures are sampled.
#include <optional>
#include <string_view>

#include "platform/render/gl/RgbaImage.h"

namespace platform {

class BuiltinSprites {
public:
    /// Prefix of the sprite paths served here.
    static constexpr std::string_view PREFIX = "Builtin/";

    /// The shape for `path` ("Builtin/Circle", "Builtin/Ring", "Builtin/Arrow",
    /// "Builtin/Soft"), or none for any other path.
    static std::optional<RgbaImage> Make(std::string_view path);
};

}  // namespace platform
