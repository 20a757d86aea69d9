/*
 * Exercises RgbaImage and the built-in sprite shapes without a window or GL context. Images go
 * through real PNG files in a temporary directory, and failures are checked through the error
 * string that the loader fills in. The sprite tests sample alpha at relative positions, so they do
 * not depend on the size of the generated images. Pixel rows run from the bottom up throughout.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/gl/BuiltinSprites.h"
#include "platform/render/gl/RgbaImage.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Takes u and v in 0..1, with v growing upward because row 0 is the bottom. The clamp matters at
// 1.0: for a width of 4, u = 1.0 gives column 4, which is pulled back to 3. Offset 3 within the
// four bytes of a pixel is alpha.
float Alpha(const RgbaImage& img, float u, float v) {
    const int x = std::min(static_cast<int>(u * img.width), img.width - 1);
    const int y = std::min(static_cast<int>(v * img.height), img.height - 1);
    return img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3] / 255.0f;
}

}  // namespace

TEST(RgbaImage, PngRoundTripKeepsPixelsAndWritesTheTopRowFirst) {
    emberhold::test::TempDir d;
    RgbaImage img{2,
                  2,
                  {255, 0, 0, 255, 0, 255, 0, 255,  // bottom row
                   0, 0, 255, 255, 255, 255, 255, 128}};
    std::string error;
    ASSERT_TRUE(img.SavePng(d.File("a.png"), error)) << error;
    const auto back = RgbaImage::LoadPng(d.File("a.png"), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 2);
    EXPECT_EQ(back->pixels, img.pixels);
    RgbaImage top = *back;
    // The blue pixel starts at byte 8, the first of the upper row; after the flip it is at byte 0,
    // so bytes 0 to 2 read 0, 0, 255.
    top.FlipRows();
    EXPECT_EQ(top.pixels[0], 0);  // the file's first row is the image's top: blue
    EXPECT_EQ(top.pixels[2], 255);
}

TEST(RgbaImage, BrokenOrOversizedFilesAreRefusedWithAReason) {
    emberhold::test::TempDir d;
    std::string error;
    EXPECT_FALSE(RgbaImage::LoadPng(d.File("missing.png"), error));
    EXPECT_FALSE(error.empty());
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before LoadPng opens it.
    std::ofstream(d.File("junk.png")) << "not a picture at all";
    error.clear();
    EXPECT_FALSE(RgbaImage::LoadPng(d.File("junk.png"), error));
    EXPECT_NE(error.find("not an image"), std::string::npos) << error;
    // One column more than the loader accepts. Saving has to succeed, so that the refusal below
    // comes from LoadPng and its size limit.
    RgbaImage wide{RgbaImage::MAX_SIDE + 1, 1,
                   std::vector<uint8_t>((RgbaImage::MAX_SIDE + 1) * 4, 0)};
    ASSERT_TRUE(wide.SavePng(d.File("wide.png"), error));
    error.clear();
    EXPECT_FALSE(RgbaImage::LoadPng(d.File("wide.png"), error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    EXPECT_FALSE(RgbaImage{}.SavePng(d.File("empty.png"), error));
}

TEST(RgbaImage, PremultipliesColourByAlpha) {
    const RgbaImage img{1, 1, {200, 100, 50, 128}};
    // Each colour is scaled by 128/255: 200 gives 100.4, 100 gives 50.2 and 50 gives 25.1, stored
    // as 100, 50 and 25. Alpha stays as it was.
    EXPECT_EQ(img.Premultiplied(), (std::vector<uint8_t>{100, 50, 25, 128}));
}

TEST(BuiltinSprites, ShapesAreWhiteWhereSolidAndClearOutside) {
    for (const char* name : {"Builtin/Circle", "Builtin/Ring", "Builtin/Arrow", "Builtin/Soft"}) {
        const auto img = BuiltinSprites::Make(name);
        ASSERT_TRUE(img) << name;
        EXPECT_EQ(img->pixels.size(), static_cast<size_t>(img->width) * img->height * 4);
        EXPECT_EQ(Alpha(*img, 0.01f, 0.01f), 0.0f) << name;  // corners are clear
    }
    // Both the prefix and the shape must match: an unknown shape and a known shape under another
    // prefix each give an empty result.
    EXPECT_FALSE(BuiltinSprites::Make("Builtin/Star"));
    EXPECT_FALSE(BuiltinSprites::Make("Sprites/Circle"));
    const auto circle = *BuiltinSprites::Make("Builtin/Circle");
    EXPECT_EQ(Alpha(circle, 0.5f, 0.5f), 1.0f);
    const auto ring = *BuiltinSprites::Make("Builtin/Ring");
    EXPECT_EQ(Alpha(ring, 0.5f, 0.5f), 0.0f);  // hollow
    EXPECT_EQ(Alpha(ring, 0.5f, 0.89f), 1.0f);
}

TEST(BuiltinSprites, ArrowPointsUp) {
    const auto arrow = *BuiltinSprites::Make("Builtin/Arrow");
    EXPECT_EQ(Alpha(arrow, 0.5f, 0.85f), 1.0f);  // the tip, near the top (rows run upward)
    EXPECT_EQ(Alpha(arrow, 0.5f, 0.25f), 0.0f);  // the notch in the base
    EXPECT_EQ(Alpha(arrow, 0.25f, 0.85f), 0.0f);
    EXPECT_EQ(Alpha(arrow, 0.2f, 0.25f), 1.0f);  // a barb
}
