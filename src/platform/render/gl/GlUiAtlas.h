#pragma once
// The UI's sprites and baked fonts packed into one texture, so a screen of panels, icons and
// text goes out in one draw call instead of one per texture change. Images sit in rows, each
// ringed by copies of its edge pixels so filtering and the atlas's few mip levels never bleed
// into a neighbour. Pixels are premultiplied RGBA.
#include <cstdint>
#include <optional>

#include "platform/render/gl/GlTextureCache.h"

namespace platform {

class GlUiAtlas {
public:
    /// Texels along each side.
    static constexpr int SIZE = 2048;
    /// Edge copies around each image (texels); enough for the mip levels kept.
    static constexpr int PADDING = 4;
    /// Mip levels below the full size.
    static constexpr int MIP_LEVELS = 2;

    /// Makes the empty texture; needs a current GL context.
    GlUiAtlas();
    ~GlUiAtlas();
    GlUiAtlas(const GlUiAtlas&) = delete;
    GlUiAtlas& operator=(const GlUiAtlas&) = delete;

    /// Copies `premultiplied` (width × height RGBA, rows bottom to top) in; its place as a
    /// texture whose uv rectangle covers it, or none when the atlas has no room left.
    std::optional<GlTexture> Add(int width, int height, const uint8_t* premultiplied);
    /// Rebuilds the mip levels if anything was added since the last call.
    void Commit();
    /// The GL texture.
    unsigned Texture() const { return texture_; }

private:
    unsigned texture_ = 0;
    // The row being filled: its bottom, its height so far and the next free column.
    int rowY_ = 0;
    int rowHeight_ = 0;
    int x_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
