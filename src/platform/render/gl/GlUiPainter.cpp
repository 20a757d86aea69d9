/*
 * Collects a frame of UI on the CPU and draws it in one go. Begin empties the lists; Quad and Fan
 * append vertices and indices, which the other shapes and text reduce to; End uploads both lists
 * and issues one draw call per command. A command covers a run of geometry with the same texture,
 * so the order of calls is the paint order. Sprites and baked glyphs are placed in the shared
 * atlas when they fit, which keeps those runs long, and get textures of their own otherwise.
 */
#include "platform/render/gl/GlUiPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/diagnostics/Log.h"
#include "platform/render/gl/GlSampling.h"
#include "platform/render/gl/TextLayout.h"

namespace platform {
namespace {

// Positions arrive in pixels with y upwards: on a screen 800 wide, x = 400 maps to 0 and x = 800
// to 1.
const char* UI_VS = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture and vertex colour are both premultiplied, so their product is too, as the blend function
// in End expects.
const char* UI_FS = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

constexpr glm::vec3 OUTLINE_COLOR{0.07f, 0.05f, 0.09f};

// Half-transparent red (1, 0, 0, 0.5) becomes (0.5, 0, 0, 0.5). Clamping first keeps colours
// outside 0..1 from breaking the rule that no channel exceeds alpha.
glm::vec4 Premultiply(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return {glm::vec3(c) * c.w, c.w};
}

// A font bitmap holds coverage in one channel; reading it as (c, c, c, c) makes it
// premultiplied white, so glyphs take the vertex colour like any sprite.
GlTexture UploadCoverage(const std::vector<uint8_t>& coverage, int width, int height) {
    GlTexture tex{0, width, height};
    glGenTextures(1, &tex.id);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    // Rows hold one byte per texel; under GL's default alignment of 4 a bitmap 30 wide would be
    // read in steps of 32 and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, tex.width, tex.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 coverage.data());
    for (const GLenum channel :
         {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    SetSampling(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    return tex;
}

}  // namespace

GlUiPainter::GlUiPainter(GlTextureCache& textures, std::vector<unsigned char> font,
                         std::vector<unsigned char> displayFont)
    : textures_(textures), fontBytes_(std::move(font)), displayBytes_(std::move(displayFont)) {
    shader_.Load("ui", UI_VS, UI_FS);
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    // A white patch inside the atlas lets solid rectangles join the same draw call as sprites and
    // glyphs; the cache's white texture serves if it does not fit.
    white_ = atlas_.Add(4, 4, white.data()).value_or(textures_.White());
}

GlUiPainter::~GlUiPainter() {
    for (auto& [size, font] : fonts_)
        for (const GlTexture* tex : {&font.texture, &font.outline})
            if (tex->id != atlas_.Texture()) glDeleteTextures(1, &tex->id);
}

const GlTexture& GlUiPainter::ReadySprite(const std::string& path) {
    const GlTexture& sprite = Sprite(path);
    // Rebuilds the mip levels at once, so the sprite can be sampled without waiting for End.
    atlas_.Commit();
    return sprite;
}

const GlTexture& GlUiPainter::Sprite(const std::string& path) {
    if (path.empty()) return white_;
    // A camera's target is redrawn every frame: it never goes into the atlas.
    if (const GlTexture* lent = textures_.Lent(path)) return *lent;
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    std::string error;
    const std::optional<RgbaImage> image = GlTextureCache::Read(path, error);
    if (!image) Log::Warn("sprite {}: {}; drawn plain", path, error);
    std::optional<GlTexture> placed;
    if (image) placed = atlas_.Add(image->width, image->height, image->Premultiplied().data());
    // The image is readable but the atlas has no place for it, so the cache uploads it and keeps
    // ownership; only the description is copied here.
    if (image && !placed) placed = textures_.Get(path);
    // Failures are stored as white as well, which is why a missing sprite is read and reported
    // once.
    return sprites_.emplace(path, placed.value_or(white_)).first->second;
}

void GlUiPainter::Begin(glm::ivec2 screen) {
    // The vertex shader divides by this size, so a minimised window must not make it zero.
    screen_ = glm::max(screen, glm::ivec2(1));
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    quads_ = 0;
}

void GlUiPainter::Use(unsigned texture, size_t indexCount) {
    // Must run before the caller appends its indices, because a new command starts at the current
    // end of the list. Textures A, A, B, A make three commands: merging the last A into the first
    // would paint it under B.
    if (commands_.empty() || commands_.back().texture != texture)
        commands_.push_back({texture, indices_.size(), 0});
    commands_.back().count += indexCount;
}

void GlUiPainter::Quad(std::span<const glm::vec2, 4> corners, std::span<const glm::vec2, 4> uvs,
                       const GlTexture& texture, glm::vec4 color) {
    const glm::vec4 c = Premultiply(color);
    if (c.w <= 0.0f) return;
    Use(texture.id, 6);
    const auto base = static_cast<uint32_t>(vertices_.size());
    // Incoming uvs run 0..1 across the sprite; mixing maps them into its part of the atlas.
    for (size_t i = 0; i < 4; ++i)
        vertices_.push_back({corners[i], glm::mix(texture.uvMin, texture.uvMax, uvs[i]), c});
    // Two triangles share the diagonal from corner 0 to corner 2, so corners must be given in
    // order around the edge.
    for (const uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + k);
    ++quads_;
}

void GlUiPainter::Rect(const ScreenRect& rect, glm::vec4 color, const GlTexture* texture) {
    const glm::vec2 a = rect.min;
    const glm::vec2 b = rect.min + rect.size;
    const glm::vec2 corners[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Quad(corners, uvs, texture ? *texture : white_, color);
}

void GlUiPainter::Fan(glm::vec2 centre, glm::vec2 centreUv, std::span<const glm::vec2> rim,
                      std::span<const glm::vec2> rimUvs, const GlTexture& texture,
                      glm::vec4 color) {
    const glm::vec4 c = Premultiply(color);
    if (c.w <= 0.0f || rim.size() < 2 || rimUvs.size() != rim.size()) return;
    Use(texture.id, (rim.size() - 1) * 3);
    const auto base = static_cast<uint32_t>(vertices_.size());
    const auto place = [&](glm::vec2 uv) { return glm::mix(texture.uvMin, texture.uvMax, uv); };
    vertices_.push_back({centre, place(centreUv), c});
    for (size_t i = 0; i < rim.size(); ++i) vertices_.push_back({rim[i], place(rimUvs[i]), c});
    // The centre is vertex 0 and rim point i is vertex i + 1. Four rim points give the triangles
    // (0, 1, 2), (0, 2, 3) and (0, 3, 4), nine indices in all.
    for (uint32_t i = 1; i < rim.size(); ++i)
        for (const uint32_t k : {0u, i, i + 1}) indices_.push_back(base + k);
    quads_ += static_cast<int>(rim.size() - 1);
}

void GlUiPainter::Pill(const ScreenRect& rect, glm::vec4 color) {
    const GlTexture& circle = Sprite("Builtin/Circle");
    const float r = std::min(rect.size.x, rect.size.y) * 0.5f;
    const float x0 = rect.min.x, x1 = rect.min.x + r, x2 = rect.min.x + rect.size.x - r,
                x3 = rect.min.x + rect.size.x;
    const float y0 = rect.min.y, y1 = rect.min.y + rect.size.y;
    const float xs[4] = {x0, x1, x2, x3};
    // The outer columns show the circle's two halves, while the middle one stretches its centre
    // line. A pill of 100 × 20 splits at 10 and 90.
    const float us[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        // A square has no middle column, so the empty quad is left out.
        if (xs[i + 1] <= xs[i]) continue;
        const glm::vec2 corners[4] = {{xs[i], y0}, {xs[i + 1], y0}, {xs[i + 1], y1}, {xs[i], y1}};
        const glm::vec2 uvs[4] = {{us[i], 0}, {us[i + 1], 0}, {us[i + 1], 1}, {us[i], 1}};
        Quad(corners, uvs, circle, color);
    }
}

// Coverage c becomes premultiplied white (c, c, c, c), as UploadCoverage reads it.
GlTexture GlUiPainter::PlaceCoverage(const std::vector<uint8_t>& coverage, int width, int height) {
    std::vector<uint8_t> rgba(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i)
        std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, coverage[i]);
    if (auto placed = atlas_.Add(width, height, rgba.data())) return *placed;
    return UploadCoverage(coverage, width, height);
}

const GlUiPainter::BakedFont* GlUiPainter::Font(float pixelSize, FontFace face) {
    if (fontBytes_.empty()) return nullptr;
    // Done before the lookup, so without a display font both faces share one baked entry.
    if (displayBytes_.empty()) face = FontFace::Regular;
    // Sizes are rounded to whole pixels and limited, so 17.6 and 18.2 both use the bake for 18
    // instead of each making its own.
    const int px =
        std::clamp(static_cast<int>(std::lround(pixelSize)), MIN_TEXT_PIXELS, MAX_TEXT_PIXELS);
    auto it = fonts_.find({face, px});
    if (it == fonts_.end()) {
        const auto& bytes = face == FontFace::Display ? displayBytes_ : fontBytes_;
        BakedFont baked{std::make_unique<FontAtlas>(bytes, px), {}, {}};
        if (const FontAtlas& a = *baked.atlas; a.Ok()) {
            baked.texture = PlaceCoverage(a.Bitmap(), a.BitmapWidth(), a.BitmapHeight());
            baked.outline = PlaceCoverage(a.OutlineBitmap(), a.OutlineWidth(), a.OutlineHeight());
        }
        // A failed bake is kept too; the check below then returns null without trying again.
        it = fonts_.emplace(std::pair{face, px}, std::move(baked)).first;
    }
    return it->second.atlas->Ok() ? &it->second : nullptr;
}

void GlUiPainter::Glyphs(const BakedFont& font, std::string_view line, glm::vec2 pen,
                         glm::vec4 color, bool outline) {
    const auto place = outline ? &FontAtlas::OutlineQuad : &FontAtlas::GlyphQuad;
    const GlTexture& texture = outline ? font.outline : font.texture;
    FontAtlas::Quad q;
    // NextCodepoint moves i past the character it decodes, so the loop has no step of its own;
    // characters without a quad are skipped.
    for (size_t i = 0; i < line.size();) {
        if (!(font.atlas.get()->*place)(FontAtlas::NextCodepoint(line, i), pen, q)) continue;
        const glm::vec2 corners[4] = {
            {q.min.x, q.min.y}, {q.max.x, q.min.y}, {q.max.x, q.max.y}, {q.min.x, q.max.y}};
        // The lower corners take uvMax.y because the bitmap's v runs down the glyph while screen y
        // runs up.
        const glm::vec2 uvs[4] = {
            {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, q.uvMin};
        Quad(corners, uvs, texture, color);
    }
}

void GlUiPainter::DrawText(std::string_view text, const ScreenRect& box, const TextStyle& style) {
    const BakedFont* font = Font(style.pixelSize, style.face);
    if (!font || text.empty() || style.color.w <= 0.0f) return;
    const FontAtlas& atlas = *font->atlas;
    lines_.clear();
    TextLayout::Lines(atlas, text, style.wrap ? box.size.x : 0.0f, lines_);
    const float lineHeight = atlas.LineHeight();
    // From the top of the first line to the bottom of the last. With line height 20, ascent 15 and
    // descent 5, two lines make 40; around a centre of 100 the baselines fall at 105 and 85.
    const float block =
        lineHeight * static_cast<float>(lines_.size() - 1) + atlas.Ascent() + atlas.Descent();
    float baseline = std::round(box.Center().y + block * 0.5f - atlas.Ascent());
    const glm::vec4 outline{OUTLINE_COLOR, style.color.w};
    for (const std::string_view line : lines_) {
        const float width = atlas.Measure(line);
        float x = box.min.x;
        if (style.alignment == TextAlignment::Center) x = box.Center().x - width * 0.5f;
        if (style.alignment == TextAlignment::Right) x = box.min.x + box.size.x - width;
        // Whole-pixel pens line glyph texels up with screen pixels, which keeps the text sharp.
        const glm::vec2 pen{std::round(x), baseline};
        // Both passes start from the same pen, since Glyphs takes it by value; the outline goes
        // first so the fill covers its inside.
        if (style.outline) Glyphs(*font, line, pen, outline, true);
        Glyphs(*font, line, pen, style.color, false);
        baseline -= lineHeight;
    }
}

glm::vec2 GlUiPainter::MeasureText(std::string_view text, float pixelSize, FontFace face) {
    // Measuring an unseen size bakes it and may add to the atlas. The result is for the rounded,
    // limited size, matching what DrawText will use.
    const BakedFont* font = Font(pixelSize, face);
    if (!font) return glm::vec2(0.0f);
    return {font->atlas->Measure(text), font->atlas->Ascent() + font->atlas->Descent()};
}

void GlUiPainter::End(GlDrawStats& stats) {
    stats.uiQuads += quads_;
    if (commands_.empty()) return;
    // Sprites and glyphs may have joined the atlas while the frame was collected, so its mip
    // levels are brought up to date before sampling.
    atlas_.Commit();
    // Write fills whatever buffer is bound to each target, so this has to come first.
    buffers_.Bind();
    const size_t written =
        vertexData_.Write(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(Vertex)) +
        indexData_.Write(GL_ELEMENT_ARRAY_BUFFER, indices_.data(),
                         indices_.size() * sizeof(uint32_t));
    stats.bytesUploaded += static_cast<long>(written);
    shader_.Use();
    glUniform2f(shader_.Uniform("uScreen"), static_cast<float>(screen_.x),
                static_cast<float>(screen_.y));
    glUniform1i(shader_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colours already contain their alpha; GL_SRC_ALPHA as the source factor would apply it twice
    // and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Command& c : commands_) {
        glBindTexture(GL_TEXTURE_2D, c.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(c.firstIndex * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    // Depth clears obey this mask too, so leaving it off would stop the depth buffer from being
    // cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
