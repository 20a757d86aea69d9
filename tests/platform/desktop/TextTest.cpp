/*
 * Checks the way from a font file to laid-out text: FontLocator finds and reads a font, FontAtlas
 * bakes its glyphs and measures strings, and TextLayout uses those measures to break lines. The
 * tests use fonts installed on the machine and compare widths with each other instead of with
 * fixed numbers, so they hold for whichever font is found. Glyph positions have y pointing up,
 * with the pen on the baseline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/FontLocator.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/TextLayout.h"

using namespace platform;

namespace {

// Reads the font on the first call and keeps it for all later ones. When none is found the result
// is empty, and an atlas built from empty bytes is not Ok().
const std::vector<unsigned char>& Font() {
    static const std::vector<unsigned char> bytes = [] {
        const auto path = FontLocator::Find();
        return path ? FontLocator::ReadFont(*path) : std::vector<unsigned char>{};
    }();
    return bytes;
}

}  // namespace

TEST(FontLocator, FindsATrueTypeUiFont) {
    const auto path = FontLocator::Find();
    ASSERT_TRUE(path) << "install fonts-dejavu-core";
    EXPECT_FALSE(FontLocator::ReadFont(*path).empty());
    EXPECT_TRUE(FontLocator::ReadFont("/etc/hostname").empty());  // not a font
    EXPECT_TRUE(FontLocator::ReadFont("/no/such/font.ttf").empty());
}

TEST(FontLocator, AsksFontconfigWithoutAShell) {
    const auto path = FontLocator::AskFontconfig("DejaVu Sans");
    ASSERT_TRUE(path);
    EXPECT_NE(path->find(".ttf"), std::string::npos);
    // A pattern is one argument, never shell text.
    FontLocator::AskFontconfig("x; touch /tmp/emberhold-shell-test");
    // A shell would have run the text after the semicolon and left this file behind.
    EXPECT_FALSE(std::filesystem::exists("/tmp/emberhold-shell-test"));
}

TEST(FontLocator, FindsTheTitlesDisplayFaceAndItBakes) {
    const auto path = FontLocator::FindDisplay();
    ASSERT_TRUE(path) << "install fonts-league-spartan";
    const std::vector<unsigned char> bytes = FontLocator::ReadFont(*path);
    ASSERT_FALSE(bytes.empty());
    // Both atlases use the same pixel height, so a difference in width can only come from the
    // face. If FindDisplay returned the regular font, the two measures at the end would be equal.
    const FontAtlas display(bytes, 40), regular(Font(), 40);
    ASSERT_TRUE(display.Ok());
    glm::vec2 pen{0, 0};
    FontAtlas::Quad q;
    EXPECT_TRUE(display.GlyphQuad('L', pen, q));
    EXPECT_NE(display.Measure("LEVEL COMPLETE!"), regular.Measure("LEVEL COMPLETE!"));
}

TEST(FontAtlas, BakesLatinOneAndMeasuresByAdvance) {
    ASSERT_FALSE(Font().empty());
    const FontAtlas atlas(Font(), 32);
    ASSERT_TRUE(atlas.Ok());
    EXPECT_GT(atlas.Ascent(), 0.0f);
    EXPECT_GT(atlas.Descent(), 0.0f);
    // Descent is a positive distance below the baseline, so the two add up to the pixel height
    // that was asked for.
    EXPECT_NEAR(atlas.Ascent() + atlas.Descent(), 32.0f, 1.0f);
    EXPECT_EQ(atlas.Measure(""), 0.0f);
    EXPECT_FLOAT_EQ(atlas.Measure("WW"), 2.0f * atlas.Measure("W"));
    EXPECT_GT(atlas.Measure("W"), atlas.Measure("i"));
    // These three bytes are U+20AC, which lies outside Latin-1, so the atlas measures its
    // replacement character.
    EXPECT_FLOAT_EQ(atlas.Measure("\xE2\x82\xAC"), atlas.Measure("?"));  // no euro sign: '?'
    EXPECT_GT(atlas.Measure("\xC3\xA9"), 0.0f);                          // é is baked
    glm::vec2 pen{10, 100};
    FontAtlas::Quad q;
    // A space has nothing to draw, hence false, but it still moves the pen. Callers must keep the
    // pen's new position whatever the result.
    EXPECT_FALSE(atlas.GlyphQuad(' ', pen, q));
    EXPECT_GT(pen.x, 10.0f);
    ASSERT_TRUE(atlas.GlyphQuad('H', pen, q));
    EXPECT_NEAR(q.max.y, 100.0f + 23.0f, 3.0f);  // cap height above the baseline, y up
    EXPECT_NEAR(q.min.y, 100.0f, 1.0f);
    EXPECT_LT(q.uvMin.y, q.uvMax.y);
}

TEST(FontAtlas, RefusesBytesThatAreNoFont) {
    const std::vector<unsigned char> junk(1000, 0x41);
    EXPECT_FALSE(FontAtlas(junk, 32).Ok());
    EXPECT_FALSE(FontAtlas({}, 32).Ok());
    // An atlas that failed to bake can still be asked for a width and answers zero.
    EXPECT_EQ(FontAtlas(junk, 32).Measure("abc"), 0.0f);
}

// The baked outline must frame the glyph drawn over it: the fill's ink lies on opaque outline,
// and the outline reaches past the ink at both sides of a row, as the separate stamps did.
TEST(FontAtlas, BakedOutlineFramesTheGlyphDrawnOverIt) {
    ASSERT_FALSE(Font().empty());
    for (const int px : {12, 32, 96})
        for (const char ch : {'H', 'o', 'W'}) {
            SCOPED_TRACE(testing::Message() << px << " px '" << ch << "'");
            const FontAtlas atlas(Font(), px);
            ASSERT_TRUE(atlas.Ok());
            // Both pens start at the same fractional x, so the two quads have to agree in how they
            // round as well as in how far they advance.
            glm::vec2 pen{17.3f, 40.0f}, outlinePen = pen;
            FontAtlas::Quad g, o;
            ASSERT_TRUE(atlas.GlyphQuad(static_cast<uint32_t>(ch), pen, g));
            ASSERT_TRUE(atlas.OutlineQuad(static_cast<uint32_t>(ch), outlinePen, o));
            EXPECT_EQ(pen, outlinePen);
            // The outline quad extends past the glyph quad by the same amount at opposite sides.
            // The lookups below use this margin to get from glyph pixels to outline pixels.
            const glm::vec2 margin = g.min - o.min;
            EXPECT_EQ(margin, o.max - g.max);
            EXPECT_GE(margin.x, 1.0f);
            // Reads one pixel of a row-major bitmap, counted from a quad's uvMin. Multiplying uv
            // by the bitmap size gives the quad's first pixel, and rounding removes the float
            // error: 0.25 in a bitmap 512 wide is column 128.
            const auto coverage = [](const std::vector<uint8_t>& bitmap, int width, glm::vec2 uv,
                                     glm::vec2 size, int x, int y) {
                const auto x0 = static_cast<int>(std::lround(uv.x * size.x));
                const auto y0 = static_cast<int>(std::lround(uv.y * size.y));
                return bitmap[static_cast<size_t>(y0 + y) * width + x0 + x];
            };
            const glm::vec2 glyphSize(atlas.BitmapWidth(), atlas.BitmapHeight());
            const glm::vec2 outlineSize(atlas.OutlineWidth(), atlas.OutlineHeight());
            const auto ink = [&](int x, int y) {
                return coverage(atlas.Bitmap(), atlas.BitmapWidth(), g.uvMin, glyphSize, x, y);
            };
            // Takes glyph coordinates and adds the margin, so ink(x, y) and frame(x, y) look at
            // the same place on screen. Slightly negative x values are valid here, since they fall
            // within the margin.
            const auto frame = [&](int x, int y) {
                return coverage(atlas.OutlineBitmap(), atlas.OutlineWidth(), o.uvMin, outlineSize,
                                x + static_cast<int>(margin.x), y + static_cast<int>(margin.y));
            };
            const auto w = static_cast<int>(g.max.x - g.min.x);
            const auto h = static_cast<int>(g.max.y - g.min.y);
            // Counts pixels where the glyph is fully opaque but the outline below it is not. The
            // limit of 250 instead of 255 leaves room for small rounding differences in the
            // outline.
            int unframed = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) unframed += ink(x, y) == 255 && frame(x, y) < 250;
            EXPECT_EQ(unframed, 0);
            const int row = h / 2;
            // Finds the first and last inked columns of the middle row. In a row without ink, left
            // runs up to w and right down to 0, so the assertion below stops the test before the
            // frame is read at meaningless columns.
            int left = 0, right = w - 1;
            while (left < w && ink(left, row) == 0) ++left;
            while (right > 0 && ink(right, row) == 0) --right;
            ASSERT_LE(left, right);
            if (px >= 32) {  // smaller stamps round to no shift on some sides
                EXPECT_GT(frame(left - 1, row), 0);
                EXPECT_GT(frame(right + 1, row), 0);
            }
            // At 96 px the stamps sit a whole 4 px out: H's straight stems show the exact reach.
            if (px == 96 && ch == 'H') {
                EXPECT_GT(frame(left - 4, row), 0);
                EXPECT_EQ(frame(left - 5, row), 0);
                EXPECT_GT(frame(right + 4, row), 0);
                EXPECT_EQ(frame(right + 5, row), 0);
            }
        }
}

TEST(FontAtlas, DecodesUtf8AndReadsMalformedBytesOneAtATime) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    };
    // A failed sequence uses up only its first byte: E2 28 A1 gives '?', then '(' read as itself,
    // then '?' for the stray A1. The literal with \x80 is split in two because a hex escape takes
    // in every hex digit after it, and 'a' is one.
    for (const Case& c :
         {Case{"Az", {'A', 'z'}}, Case{"\xC3\xA9!", {0xE9, '!'}}, Case{"\xE2\x82\xAC", {0x20AC}},
          Case{"\xF0\x9F\x94\xA5", {0x1F525}}, Case{"\xC3", {'?'}},  // cut short
          Case{"\x80"
               "a",
               {'?', 'a'}},                       // stray continuation
          Case{"\xE2\x28\xA1", {'?', '(', '?'}},  // bad continuation
          Case{"\xC0\xAF", {'?', '?'}}}) {        // overlong
        std::vector<uint32_t> got;
        // The loop has no increment because NextCodepoint moves i itself. It must move on by at
        // least one byte even for malformed input, or this loop would not end.
        for (size_t i = 0; i < c.text.size();) got.push_back(FontAtlas::NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

TEST(TextLayout, BreaksAtNewlinesAndBetweenWordsToFit) {
    const FontAtlas atlas(Font(), 20);
    ASSERT_TRUE(atlas.Ok());
    // The lines are views, not copies, so the text they refer to has to outlive them; string
    // literals do.
    std::vector<std::string_view> lines;
    // A width of 0 means no limit, not that every word goes on its own line.
    TextLayout::Lines(atlas, "LEVEL COMPLETE", 0.0f, lines);
    EXPECT_EQ(lines, (std::vector<std::string_view>{"LEVEL COMPLETE"}));
    lines.clear();
    // There is room for the first word and part of the second, so the break falls back to the
    // space, which belongs to neither line.
    TextLayout::Lines(atlas, "LEVEL COMPLETE", atlas.Measure("LEVEL CO"), lines);
    EXPECT_EQ(lines, (std::vector<std::string_view>{"LEVEL", "COMPLETE"}));
    lines.clear();
    TextLayout::Lines(atlas, "one\ntwo three", 1000.0f, lines);
    EXPECT_EQ(lines, (std::vector<std::string_view>{"one", "two three"}));
    lines.clear();
    TextLayout::Lines(atlas, "Unbreakable", 5.0f, lines);  // too wide, but one word
    EXPECT_EQ(lines, (std::vector<std::string_view>{"Unbreakable"}));
    lines.clear();
    // The limit equals the width of "a b" exactly, which still counts as fitting.
    TextLayout::Lines(atlas, "a b c", atlas.Measure("a b"), lines);
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a b", "c"}));
}
