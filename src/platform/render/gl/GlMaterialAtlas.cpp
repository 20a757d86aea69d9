#include "platform/render/gl/GlMaterialAtlas.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/diagnostics/Log.h"
#include "platform/render/gl/GlSampling.h"
#include "platform/render/gl/GlTextureCache.h"

namespace platform {
namespace {

using Atlas = GlMaterialAtlas;

// Box filtering halves whole cells only while cell edges stay on whole texels.
static_assert(Atlas::CELL % (1 << (Atlas::MIP_LEVELS + 1)) == 0);
static_assert(Atlas::PADDING >> Atlas::MIP_LEVELS >= 1);

// `image` as a cell: nearest-texel resampled to SIZE × SIZE, premultiplied, framed by PADDING
// texels carried over from the opposite edges.
std::vector<uint8_t> CellPixels(const RgbaImage& image) {
    const std::vector<uint8_t> src = image.Premultiplied();
    std::vector<uint8_t> out(static_cast<size_t>(Atlas::CELL) * Atlas::CELL * 4);
    for (int y = 0; y < Atlas::CELL; ++y) {
        const int ty = (y - Atlas::PADDING + Atlas::SIZE) % Atlas::SIZE;
        const size_t row = static_cast<size_t>(ty * image.height / Atlas::SIZE) * image.width;
        for (int x = 0; x < Atlas::CELL; ++x) {
            const int tx = (x - Atlas::PADDING + Atlas::SIZE) % Atlas::SIZE;
            const size_t from = (row + static_cast<size_t>(tx * image.width / Atlas::SIZE)) * 4;
            std::copy_n(&src[from], 4, &out[(static_cast<size_t>(y) * Atlas::CELL + x) * 4]);
        }
    }
    return out;
}

// `pixels` (side × side) box-filtered to half the side: a cell's texels never mix with its
// neighbours', as the padding holds.
std::vector<uint8_t> Halved(const std::vector<uint8_t>& pixels, int side) {
    const int half = side / 2;
    std::vector<uint8_t> out(static_cast<size_t>(half) * half * 4);
    const auto at = [&](int x, int y, int c) {
        return static_cast<int>(pixels[(static_cast<size_t>(y) * side + x) * 4 + c]);
    };
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                out[(static_cast<size_t>(y) * half + x) * 4 + c] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
    return out;
}

// Every level of the cell from the CPU: the software rasteriser went on flushing its frame
// part-way at the first draw sampling a texture whose mipmaps it had generated itself.
void UploadCell(int cell, std::vector<uint8_t> pixels) {
    const int x = cell % Atlas::COLUMNS * Atlas::CELL;
    const int y = cell / Atlas::COLUMNS * Atlas::CELL;
    for (int level = 0, side = Atlas::CELL; level <= Atlas::MIP_LEVELS; ++level, side /= 2) {
        if (level > 0) pixels = Halved(pixels, side * 2);
        glTexSubImage2D(GL_TEXTURE_2D, level, x >> level, y >> level, side, side, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels.data());
    }
}

}  // namespace

GlMaterialAtlas::GlMaterialAtlas() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int level = 0; level <= MIP_LEVELS; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, WIDTH >> level, HEIGHT >> level, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, MIP_LEVELS);
    SetSampling(GL_TEXTURE_2D, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    UploadCell(0, std::vector<uint8_t>(static_cast<size_t>(CELL) * CELL * 4, 255));
}

GlMaterialAtlas::~GlMaterialAtlas() {
    glDeleteTextures(1, &texture_);
}

int GlMaterialAtlas::Cell(const std::string& path) {
    if (path.empty()) return 0;
    if (const auto it = cells_.find(path); it != cells_.end()) return it->second;
    int& cell = cells_[path];  // 0 until uploaded: a failure is reported once
    std::string error;
    const std::optional<RgbaImage> image = GlTextureCache::Read(path, error);
    if (!image) {
        Log::Warn("sprite {}: {}; drawn plain", path, error);
    } else if (used_ == COLUMNS * ROWS) {
        Log::Warn("sprite {}: all {} material cells in use; drawn plain", path, COLUMNS * ROWS);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        UploadCell(used_, CellPixels(*image));
        cell = used_++;
    }
    return cell;
}

}  // namespace platform
