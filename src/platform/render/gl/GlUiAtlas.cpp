/*
 * Fills one texture with rows of padded cells, left to right and then upwards. Add writes mip
 * level 0 alone and raises a flag; Commit has to follow before drawing, or shrunken sprites sample
 * outdated smaller levels. Space is not reclaimed while the atlas lives.
 */
#include "platform/render/gl/GlUiAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/render/gl/GlSampling.h"

namespace platform {
namespace {

// Positions and sizes stay multiples of this, so each mip level halves whole texels.
constexpr int ALIGN = 1 << GlUiAtlas::MIP_LEVELS;

// Rounds up to a multiple of ALIGN, which is 4 for two mip levels: 9 becomes (9 + 3) / 4 * 4 = 12.
int Aligned(int v) {
    return (v + ALIGN - 1) / ALIGN * ALIGN;
}

// The image with PADDING copies of its border pixels around it.
std::vector<uint8_t> Padded(int width, int height, const uint8_t* pixels, int outW, int outH) {
    std::vector<uint8_t> out(static_cast<size_t>(outW) * outH * 4);
    for (int y = 0; y < outH; ++y) {
        // Clamping also fills the extra texels that alignment adds: for a 4-texel side in a
        // 12-texel cell, positions 0 to 4 read texel 0 and 7 to 11 read texel 3.
        const int sy = std::clamp(y - GlUiAtlas::PADDING, 0, height - 1);
        for (int x = 0; x < outW; ++x) {
            const int sx = std::clamp(x - GlUiAtlas::PADDING, 0, width - 1);
            const uint8_t* s = pixels + (static_cast<size_t>(sy) * width + sx) * 4;
            std::copy(s, s + 4, out.begin() + (static_cast<size_t>(y) * outW + x) * 4);
        }
    }
    return out;
}

}  // namespace

GlUiAtlas::GlUiAtlas() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    for (int level = 0, side = SIZE; level <= MIP_LEVELS; ++level, side /= 2)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    // Without this limit GL expects levels down to 1 × 1 and treats the texture as incomplete
    // under mipmap filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, MIP_LEVELS);
    SetSampling(GL_TEXTURE_2D, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
}

GlUiAtlas::~GlUiAtlas() {
    glDeleteTextures(1, &texture_);
}

std::optional<GlTexture> GlUiAtlas::Add(int width, int height, const uint8_t* premultiplied) {
    const int w = Aligned(width + 2 * PADDING);
    const int h = Aligned(height + 2 * PADDING);
    if (width <= 0 || height <= 0 || w > SIZE) return std::nullopt;
    if (x_ + w > SIZE) {
        rowY_ += rowHeight_;
        rowHeight_ = 0;
        x_ = 0;
    }
    if (rowY_ + h > SIZE) return std::nullopt;
    const std::vector<uint8_t> padded = Padded(width, height, premultiplied, w, h);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x_, rowY_, w, h, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    GlTexture t{texture_, width, height};
    // The uv rectangle leaves the padding out: a 4 × 4 image in the first cell spans 4/2048 to
    // 8/2048.
    t.uvMin = glm::vec2(x_ + PADDING, rowY_ + PADDING) / static_cast<float>(SIZE);
    t.uvMax = t.uvMin + glm::vec2(width, height) / static_cast<float>(SIZE);
    x_ += w;
    rowHeight_ = std::max(rowHeight_, h);
    dirty_ = true;
    return t;
}

void GlUiAtlas::Commit() {
    if (!dirty_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
}

}  // namespace platform
