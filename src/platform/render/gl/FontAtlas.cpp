/*
 * Bakes a font into a bitmap once, then answers layout queries from the stored glyph table. Text
 * passes through NextCodepoint, which yields code points that Find maps to a table entry, and
 * Measure or GlyphQuad adds up the advances. A failed bake leaves the bitmap empty, and both
 * queries check that through Ok() before touching the table.
 */
#include "platform/render/gl/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <cmath>

namespace platform {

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
    // stb gives the descent as a negative number below the baseline; the sign is flipped to store
    // a depth.
    descent_ = -descent * scale;
    lineHeight_ = (ascent - descent + gap) * scale;
    std::vector<stbtt_bakedchar> baked(CHAR_COUNT);
    for (int side = 128; side <= 4096; side *= 2) {
        std::vector<uint8_t> pixels(static_cast<size_t>(side) * side);
        const int rows =
            stbtt_BakeFontBitmap(font.data(), 0, static_cast<float>(pixelHeight), pixels.data(),
                                 side, side, FIRST_CHAR, CHAR_COUNT, baked.data());
        // stb returns a positive row count only when all the glyphs fitted; otherwise the next
        // larger square is tried.
        if (rows <= 0) continue;
        width_ = side;
        // Keep only the rows used, rounded up to a multiple of 4 for the upload.
        height_ = std::min(side, (rows + 3) / 4 * 4);
        pixels.resize(static_cast<size_t>(width_) * height_);
        bitmap_ = std::move(pixels);
        break;
    }
    for (const auto& b : baked)
        glyphs_.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codepoint) const {
    if (codepoint < FIRST_CHAR || codepoint >= FIRST_CHAR + CHAR_COUNT) codepoint = FALLBACK_CHAR;
    return glyphs_[codepoint - FIRST_CHAR];
}

float FontAtlas::Measure(std::string_view text) const {
    if (!Ok()) return 0.0f;
    float width = 0.0f;
    for (size_t i = 0; i < text.size();) width += Find(NextCodepoint(text, i)).advance;
    return width;
}

bool FontAtlas::GlyphQuad(uint32_t codepoint, glm::vec2& pen, Quad& out) const {
    if (!Ok()) return false;
    const Glyph& g = Find(codepoint);
    const float left = std::round(pen.x + g.xoff);
    // stb offsets run downward, so subtracting turns them to y up: baseline 100 with offset -12
    // puts the top at 112.
    const float top = std::round(pen.y - g.yoff);
    pen.x += g.advance;
    // The pen has already moved, so a space still takes up its width.
    if (g.x1 <= g.x0 || g.y1 <= g.y0) return false;
    out.min = {left, top - static_cast<float>(g.y1 - g.y0)};
    out.max = {left + static_cast<float>(g.x1 - g.x0), top};
    out.uvMin = {static_cast<float>(g.x0) / width_, static_cast<float>(g.y0) / height_};
    out.uvMax = {static_cast<float>(g.x1) / width_, static_cast<float>(g.y1) / height_};
    return true;
}

uint32_t FontAtlas::NextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t extra = 0;
    uint32_t cp = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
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
    // The whole sequence must lie inside the text, so a truncated one at the end is never read
    // past.
    bool ok = extra > 0 && i + extra < text.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
        ok = (byte(i + k) & 0xC0u) == 0x80u;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is é.
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    if (!ok) {
        ++i;
        return FALLBACK_CHAR;
    }
    i += extra + 1;
    return cp;
}

}  // namespace platform
