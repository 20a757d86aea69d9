/*
 * Bakes one font at one pixel size into a coverage bitmap, then stamps a second bitmap with an
 * outline for each glyph that has ink. The outlines come last because they are built from the
 * finished bitmap and glyph table. If baking stops early bitmap_ stays empty, and Measure and
 * Place test that through Ok() before they look up a glyph. GlyphQuad and OutlineQuad share Place,
 * which computes the quad and moves the caller's pen.
 */
#include "platform/render/gl/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

// How far each outline stamp sits from the glyph (pixels).
float StampDistance(int pixelHeight) {
    // Grows in steps with the font size: 20 px gives 0.8 and 48 px gives round(2.4) = 2, so 1.6.
    return 0.8f * std::max(1.0f, std::round(static_cast<float>(pixelHeight) * 0.05f));
}

}  // namespace

FontAtlas::FontAtlas(std::span<const unsigned char> font, int pixelHeight)
    : pixelHeight_(pixelHeight) {
    stbtt_fontinfo info;
    if (font.empty() || pixelHeight <= 0 || stbtt_GetNumberOfFonts(font.data()) < 1 ||
        !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)))
        return;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
    ascent_ = ascent * scale;
    // stb_truetype reports descent as a negative number below the baseline, so it is negated here
    // to store a positive depth.
    descent_ = -descent * scale;
    lineHeight_ = (ascent - descent + gap) * scale;
    std::vector<stbtt_bakedchar> baked(CHAR_COUNT);
    // Tries square bitmaps of doubling side until all the characters fit. A result of zero or less
    // means they did not, and a positive one is the number of rows used.
    for (int side = 128; side <= 4096; side *= 2) {
        std::vector<uint8_t> pixels(static_cast<size_t>(side) * side);
        const int rows =
            stbtt_BakeFontBitmap(font.data(), 0, static_cast<float>(pixelHeight), pixels.data(),
                                 side, side, FIRST_CHAR, CHAR_COUNT, baked.data());
        if (rows <= 0) continue;
        width_ = side;
        // Keep only the rows used, rounded up to a multiple of 4 for the upload.
        height_ = std::min(side, (rows + 3) / 4 * 4);
        // Cutting the tail drops only unused rows, because the row width stays the same.
        pixels.resize(static_cast<size_t>(width_) * height_);
        bitmap_ = std::move(pixels);
        break;
    }
    if (bitmap_.empty()) return;
    // Glyphs are stored in code point order, which Find relies on when it indexes by codepoint -
    // FIRST_CHAR.
    for (const auto& b : baked)
        glyphs_.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
    BakeOutlines();
}

// Shelf-packs each glyph's grown box, a pixel apart, then stamps the outlines.
void FontAtlas::BakeOutlines() {
    // Rounding can carry a stamp past its nominal distance, so the margin is rounded up with a
    // pixel to spare: 1.6 gives 3.
    outlineMargin_ = static_cast<int>(std::ceil(StampDistance(pixelHeight_))) + 1;
    const int grow = 2 * outlineMargin_;
    outlineWidth_ = width_;
    // The extra 2 is the free pixel on either side, so even the widest grown box fits on an empty
    // shelf.
    for (const Glyph& g : glyphs_) outlineWidth_ = std::max(outlineWidth_, g.x1 - g.x0 + grow + 2);
    int x = 1, y = 1, rowHeight = 0;
    for (Glyph& g : glyphs_) {
        if (g.x1 <= g.x0 || g.y1 <= g.y0) continue;
        const int w = g.x1 - g.x0 + grow, h = g.y1 - g.y0 + grow;
        if (x + w + 1 > outlineWidth_) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        g.outlineX = x;
        g.outlineY = y;
        x += w + 1;
        rowHeight = std::max(rowHeight, h);
    }
    outlineHeight_ = (y + rowHeight + 1 + 3) / 4 * 4;
    outline_.assign(static_cast<size_t>(outlineWidth_) * outlineHeight_, 0);
    for (const Glyph& g : glyphs_)
        if (g.x1 > g.x0 && g.y1 > g.y0) StampOutline(g);
}

// The glyph stamped at eight offsets of `stamp` pixels, each offset rounded to whole pixels
// where the glyph's own corner rounds, so the outline sits exactly as separately drawn stamps
// would around a glyph on a whole-pixel pen.
void FontAtlas::StampOutline(const Glyph& g) {
    const float stamp = StampDistance(pixelHeight_);
    // The whole-pixel move of a corner once both positions are rounded: corner 1 moved by 1.6
    // gives round(2.6) - 1 = 2.
    const auto shift = [](float corner, float by) {
        return static_cast<int>(std::round(corner + by) - std::round(corner));
    };
    const int right = shift(g.xoff, stamp), left = shift(g.xoff, -stamp);
    // Bitmap rows run down, screen y up.
    const int down = -shift(-g.yoff, -stamp), up = -shift(-g.yoff, stamp);
    const std::array<glm::ivec2, 8> offsets{{{right, 0},
                                             {left, 0},
                                             {0, up},
                                             {0, down},
                                             {right, up},
                                             {left, up},
                                             {right, down},
                                             {left, down}}};
    const int w = g.x1 - g.x0, h = g.y1 - g.y0, m = outlineMargin_;
    for (int row = 0; row < h + 2 * m; ++row)
        for (int col = 0; col < w + 2 * m; ++col) {
            // The share of the pixel still uncovered. Stamps multiply it down instead of adding
            // up, so overlaps cannot exceed full coverage: two solid stamps leave 0.1 * 0.1 =
            // 0.01, stored as 252.
            float clear = 1.0f;
            for (const glm::ivec2 o : offsets) {
                // Maps a pixel of the grown box back to the glyph pixel this stamp puts there.
                // Positions outside the glyph's box are skipped, as they would read its neighbours
                // in the bitmap.
                const int gx = col - m - o.x, gy = row - m - o.y;
                if (gx < 0 || gy < 0 || gx >= w || gy >= h) continue;
                const float c = bitmap_[static_cast<size_t>(g.y0 + gy) * width_ + g.x0 + gx];
                clear *= 1.0f - OUTLINE_STAMP_OPACITY * c / 255.0f;
            }
            outline_[static_cast<size_t>(g.outlineY + row) * outlineWidth_ + g.outlineX + col] =
                static_cast<uint8_t>(std::lround((1.0f - clear) * 255.0f));
        }
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codepoint) const {
    // Must run before the subtraction below, which would wrap for codes under FIRST_CHAR. The
    // table has to be filled, so callers check Ok() first.
    if (codepoint < FIRST_CHAR || codepoint >= FIRST_CHAR + CHAR_COUNT) codepoint = FALLBACK_CHAR;
    return glyphs_[codepoint - FIRST_CHAR];
}

float FontAtlas::Measure(std::string_view text) const {
    if (!Ok()) return 0.0f;
    float width = 0.0f;
    // NextCodepoint moves i by at least one byte, even on malformed text, so the loop ends.
    for (size_t i = 0; i < text.size();) width += Find(NextCodepoint(text, i)).advance;
    return width;
}

bool FontAtlas::GlyphQuad(uint32_t codepoint, glm::vec2& pen, Quad& out) const {
    return Place(codepoint, pen, false, out);
}

bool FontAtlas::OutlineQuad(uint32_t codepoint, glm::vec2& pen, Quad& out) const {
    return Place(codepoint, pen, true, out);
}

bool FontAtlas::Place(uint32_t codepoint, glm::vec2& pen, bool outline, Quad& out) const {
    if (!Ok()) return false;
    const Glyph& g = Find(codepoint);
    const auto m = static_cast<float>(outline ? outlineMargin_ : 0);
    // Only the quad is rounded to whole pixels. The pen keeps its fraction, so rounding errors do
    // not build up along a line. The margin is applied after rounding, which keeps outline and
    // glyph aligned for the same pen.
    const float left = std::round(pen.x + g.xoff) - m;
    const float top = std::round(pen.y - g.yoff) + m;
    // Advances before the blank test, so a space still moves the pen while out is left untouched.
    pen.x += g.advance;
    if (g.x1 <= g.x0 || g.y1 <= g.y0) return false;
    const auto w = static_cast<float>(g.x1 - g.x0) + 2.0f * m;
    const auto h = static_cast<float>(g.y1 - g.y0) + 2.0f * m;
    out.min = {left, top - h};
    out.max = {left + w, top};
    const glm::vec2 size =
        outline ? glm::vec2(outlineWidth_, outlineHeight_) : glm::vec2(width_, height_);
    const glm::vec2 corner = outline ? glm::vec2(g.outlineX, g.outlineY) : glm::vec2(g.x0, g.y0);
    // uvMin is the top-left texel, so it belongs with min.x and max.y on screen, not with out.min.
    out.uvMin = corner / size;
    out.uvMax = (corner + glm::vec2(w, h)) / size;
    return true;
}

// Needs i < text.size(), since the lead byte is read unchecked.
uint32_t FontAtlas::NextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t extra = 0;
    uint32_t cp = 0;
    // The lead byte gives the sequence length. Stray continuation bytes, 0xC0, 0xC1 and anything
    // from 0xF5 up match no branch, so extra stays 0 and they count as malformed.
    if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3;
        cp = lead & 0x07u;
    }
    bool ok = extra > 0 && i + extra < text.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
        ok = (byte(i + k) & 0xC0u) == 0x80u;
        // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    if (!ok) {
        // Skips just one byte, so a valid character right after a broken sequence is still
        // decoded.
        ++i;
        return FALLBACK_CHAR;
    }
    i += extra + 1;
    return cp;
}

}  // namespace platform
