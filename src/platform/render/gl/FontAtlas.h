#pragma once
// One font baked at one pixel size: the Latin-1 glyphs packed into a coverage bitmap, with the
// metrics to lay text out, and a second bitmap with each glyph's outline (the glyph stamped at
// eight offsets) so outlined text costs one extra quad a glyph. Positions are pixels with y up;
// a bitmap's first row is its top.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class FontAtlas {
public:
    /// First and count of the code points baked (space to ÿ).
    static constexpr uint32_t FIRST_CHAR = 32;
    static constexpr uint32_t CHAR_COUNT = 224;
    /// Code point drawn for anything outside that range.
    static constexpr uint32_t FALLBACK_CHAR = '?';
    /// Opacity of each of the outline's eight stamps.
    static constexpr float OUTLINE_STAMP_OPACITY = 0.9f;

    /// A glyph's rectangle on screen and in the bitmap (uv 0..1, v down from the top row).
    struct Quad {
        /// Bottom-left and top-right corners on screen (pixels, y up).
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        /// Top-left and bottom-right corners in the bitmap (0..1).
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };

    /// Bakes `font` (TrueType bytes) at `pixelHeight` (ascent to descent); Ok() is false when
    /// the bytes are not a usable font.
    FontAtlas(std::span<const unsigned char> font, int pixelHeight);

    /// True when the glyphs were baked.
    bool Ok() const { return !bitmap_.empty(); }
    /// The size baked at (pixels).
    int PixelHeight() const { return pixelHeight_; }
    /// Height above and depth below the baseline, and the line spacing (pixels).
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineHeight() const { return lineHeight_; }
    /// Advance of `text` (UTF-8) on one line (pixels).
    float Measure(std::string_view text) const;
    /// The quad of `codepoint` with the pen at `pen` (x, baseline), then moves the pen on;
    /// false for blanks, which only move the pen.
    bool GlyphQuad(uint32_t codepoint, glm::vec2& pen, Quad& out) const;
    /// As GlyphQuad, for the glyph's outline in OutlineBitmap(): drawn under the glyph at the
    /// same pen, it covers the glyph's box grown by the outline's width.
    bool OutlineQuad(uint32_t codepoint, glm::vec2& pen, Quad& out) const;
    /// Coverage bitmap, one byte a pixel.
    const std::vector<uint8_t>& Bitmap() const { return bitmap_; }
    /// Size of the bitmap (pixels).
    int BitmapWidth() const { return width_; }
    int BitmapHeight() const { return height_; }
    /// Outline coverage bitmap, one byte a pixel, and its size (pixels).
    const std::vector<uint8_t>& OutlineBitmap() const { return outline_; }
    int OutlineWidth() const { return outlineWidth_; }
    int OutlineHeight() const { return outlineHeight_; }

    /// Decodes the UTF-8 code point at `i` and moves `i` past it; malformed bytes read as
    /// FALLBACK_CHAR one byte at a time.
    static uint32_t NextCodepoint(std::string_view text, size_t& i);

private:
    struct Glyph {
        uint16_t x0, y0, x1, y1;
        float xoff, yoff, advance;
        /// Top-left corner of the outline's box in the outline bitmap.
        int outlineX = 0, outlineY = 0;
    };
    const Glyph& Find(uint32_t codepoint) const;
    bool Place(uint32_t codepoint, glm::vec2& pen, bool outline, Quad& out) const;
    void BakeOutlines();
    void StampOutline(const Glyph& g);

    int pixelHeight_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bitmap_;
    std::vector<Glyph> glyphs_;
    /// Outline width beyond the glyph's box on each side (pixels).
    int outlineMargin_ = 0;
    int outlineWidth_ = 0;
    int outlineHeight_ = 0;
    std::vector<uint8_t> outline_;
};

}  // namespace platform
