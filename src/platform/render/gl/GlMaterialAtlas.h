#pragma once
// Every mesh material's texture as one cell of a single 2D atlas, so renderers that share a mesh
// but not a texture still go out as one instanced draw (each instance names its cell). A cell is
// the texture framed by a wrapped copy of its own edges, so a shader repeating inside the cell
// filters and mipmaps across the seam as a repeating texture would.
// Cell 0 is plain white; images of another size are resampled to the cell size.
#include <string>
#include <unordered_map>

namespace platform {

class GlMaterialAtlas {
public:
    /// Side of every material's picture (texels); the generated surface textures are this size.
    static constexpr int SIZE = 128;
    /// Wrapped texels around each picture: whole texels down to the last mip level.
    static constexpr int PADDING = 16;
    /// Mip levels below the full size, so the padding keeps at least one texel.
    static constexpr int MIP_LEVELS = 4;
    /// Cells across and down; the atlas holds COLUMNS × ROWS materials, white included.
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 4;
    static constexpr int CELL = SIZE + 2 * PADDING;
    static constexpr int WIDTH = COLUMNS * CELL;
    static constexpr int HEIGHT = ROWS * CELL;

    /// Makes the atlas with its white cell; needs a current GL context.
    GlMaterialAtlas();
    ~GlMaterialAtlas();
    GlMaterialAtlas(const GlMaterialAtlas&) = delete;
    GlMaterialAtlas& operator=(const GlMaterialAtlas&) = delete;

    /// The GL_TEXTURE_2D name.
    unsigned Texture() const { return texture_; }
    /// The cell holding sprite `path`, uploaded on first use; 0 (white, after one warning)
    /// when there is no such image or the atlas is full.
    int Cell(const std::string& path);

private:
    unsigned texture_ = 0;
    int used_ = 1;
    std::unordered_map<std::string, int> cells_;
};

}  // namespace platform
