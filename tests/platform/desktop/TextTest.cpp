#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/FontLocator.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/TextLayout.h"

using namespace platform;

namespace {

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
    EXPECT_FALSE(std::filesystem::exists("/tmp/emberhold-shell-test"));
}

TEST(FontLocator, FindsTheTitlesDisplayFaceAndItBakes) {
    const auto path = FontLocator::FindDisplay();
    ASSERT_TRUE(path) << "install fonts-league-spartan";
    const std::vector<unsigned char> bytes = FontLocator::ReadFont(*path);
    ASSERT_FALSE(bytes.empty());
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
    EXPECT_NEAR(atlas.Ascent() + atlas.Descent(), 32.0f, 1.0f);
    EXPECT_EQ(atlas.Measure(""), 0.0f);
    EXPECT_FLOAT_EQ(atlas.Measure("WW"), 2.0f * atlas.Measure("W"));
    EXPECT_GT(atlas.Measure("W"), atlas.Measure("i"));
    EXPECT_FLOAT_EQ(atlas.Measure("\xE2\x82\xAC"), atlas.Measure("?"));  // no euro sign: '?'
    EXPECT_GT(atlas.Measure("\xC3\xA9"), 0.0f);                          // é is baked
    glm::vec2 pen{10, 100};
    FontAtlas::Quad q;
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
    EXPECT_EQ(FontAtlas(junk, 32).Measure("abc"), 0.0f);
}

TEST(FontAtlas, DecodesUtf8AndReadsMalformedBytesOneAtATime) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    };
    for (const Case& c :
         {Case{"Az", {'A', 'z'}}, Case{"\xC3\xA9!", {0xE9, '!'}}, Case{"\xE2\x82\xAC", {0x20AC}},
          Case{"\xF0\x9F\x94\xA5", {0x1F525}}, Case{"\xC3", {'?'}},  // cut short
          Case{"\x80"
               "a",
               {'?', 'a'}},                       // stray continuation
          Case{"\xE2\x28\xA1", {'?', '(', '?'}},  // bad continuation
          Case{"\xC0\xAF", {'?', '?'}}}) {        // overlong
        std::vector<uint32_t> got;
        for (size_t i = 0; i < c.text.size();) got.push_back(FontAtlas::NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

TEST(TextLayout, BreaksAtNewlinesAndBetweenWordsToFit) {
    const FontAtlas atlas(Font(), 20);
    ASSERT_TRUE(atlas.Ok());
    std::vector<std::string_view> lines;
    TextLayout::Lines(atlas, "LEVEL COMPLETE", 0.0f, lines);
    EXPECT_EQ(lines, (std::vector<std::string_view>{"LEVEL COMPLETE"}));
    lines.clear();
    TextLayout::Lines(atlas, "LEVEL COMPLETE", atlas.Measure("LEVEL CO"), lines);
    EXPECT_EQ(lines, (std::vector<std::string_view>{"LEVEL", "COMPLETE"}));
    lines.clear();
    TextLayout::Lines(atlas, "one\ntwo three", 1000.0f, lines);
    EXPECT_EQ(lines, (std::vector<std::string_view>{"one", "two three"}));
    lines.clear();
    TextLayout::Lines(atlas, "Unbreakable", 5.0f, lines);  // too wide, but one word
    EXPECT_EQ(lines, (std::vector<std::string_view>{"Unbreakable"}));
    lines.clear();
    TextLayout::Lines(atlas, "a b c", atlas.Measure("a b"), lines);
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a b", "c"}));
}
