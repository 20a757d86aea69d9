#pragma once
// Screen-space 2D drawing in pixels (origin bottom left): textured quads and fans, rounded
// pills and text. Everything drawn between Begin and End goes out in order, in as few draw
// calls as texture changes allow, from buffers kept across frames; sprites and baked text share
// one atlas, so a whole screen is usually one call. Colours are straight RGBA and are
// premultiplied here. Text is baked per pixel size on first use.
#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/GlDrawStats.h"
#include "platform/render/gl/GlQuadBuffers.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlStreamedData.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/GlUiAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

/// How one piece of text is set.
struct TextStyle {
    /// Glyph height (pixels).
    float pixelSize = 32.0f;
    TextAlignment alignment = TextAlignment::Center;
    /// Straight RGBA.
    glm::vec4 color{1.0f};
    /// Thin dark outline.
    bool outline = true;
    /// Break lines between words to fit the box's width.
    bool wrap = true;
    /// Typeface.
    FontFace face = FontFace::Regular;
};

class GlUiPainter {
public:
    /// Smallest and largest pixel sizes text is baked at.
    static constexpr int MIN_TEXT_PIXELS = 6;
    static constexpr int MAX_TEXT_PIXELS = 256;

    /// `font`: TrueType bytes (empty: text is not drawn); `displayFont`: the titles' face
    /// (empty: titles use `font`). Needs a current GL context.
    GlUiPainter(GlTextureCache& textures, std::vector<unsigned char> font,
                std::vector<unsigned char> displayFont = {});
    ~GlUiPainter();
    GlUiPainter(const GlUiPainter&) = delete;
    GlUiPainter& operator=(const GlUiPainter&) = delete;

    /// True when the shader built.
    bool Ok() const { return shader_.Ok(); }
    /// Sprite `path` ("Sprites/Coin", "Builtin/Ring") as drawn here: a texture lent to the cache
    /// (a camera's target), else its place in the atlas, a texture of its own when it does not
    /// fit, plain white (after one warning) when missing.
    const GlTexture& Sprite(const std::string& path);
    /// Sprite(path) with the atlas brought up to date, for drawing outside Begin and End.
    const GlTexture& ReadySprite(const std::string& path);

    /// Starts a layer over a framebuffer of `screen` pixels.
    void Begin(glm::ivec2 screen);
    /// A quad given by corners and uvs in the order bottom left, bottom right, top right, top
    /// left.
    void Quad(std::span<const glm::vec2, 4> corners, std::span<const glm::vec2, 4> uvs,
              const GlTexture& texture, glm::vec4 color);
    /// An axis-aligned rectangle showing all of `texture` (null: solid colour).
    void Rect(const ScreenRect& rect, glm::vec4 color, const GlTexture* texture = nullptr);
    /// A fan from `centre` through the `rim` points in order, with matching uvs.
    void Fan(glm::vec2 centre, glm::vec2 centreUv, std::span<const glm::vec2> rim,
             std::span<const glm::vec2> rimUvs, const GlTexture& texture, glm::vec4 color);
    /// A rectangle with fully rounded ends.
    void Pill(const ScreenRect& rect, glm::vec4 color);
    /// `text` (UTF-8) set in `box`: lines centred vertically, aligned horizontally.
    void DrawText(std::string_view text, const ScreenRect& box, const TextStyle& style);
    /// Width and height of `text` set at `pixelSize` in `face` without wrapping (pixels).
    glm::vec2 MeasureText(std::string_view text, float pixelSize,
                          FontFace face = FontFace::Regular);
    /// Draws everything since Begin and counts it into `stats`.
    void End(GlDrawStats& stats);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Command {
        unsigned texture;
        size_t firstIndex;
        size_t count;
    };
    struct BakedFont {
        std::unique_ptr<FontAtlas> atlas;
        GlTexture texture;
        GlTexture outline;
    };

    const BakedFont* Font(float pixelSize, FontFace face);
    GlTexture PlaceCoverage(const std::vector<uint8_t>& coverage, int width, int height);
    void Use(unsigned texture, size_t indexCount);
    void Glyphs(const BakedFont& font, std::string_view line, glm::vec2 pen, glm::vec4 color,
                bool outline);

    GlTextureCache& textures_;
    GlUiAtlas atlas_;
    GlTexture white_;
    std::unordered_map<std::string, GlTexture> sprites_;
    std::vector<unsigned char> fontBytes_;
    std::vector<unsigned char> displayBytes_;
    std::map<std::pair<FontFace, int>, BakedFont> fonts_;
    GlShader shader_;
    GlQuadBuffers buffers_{
        sizeof(Vertex),
        {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)}, {4, offsetof(Vertex, color)}}};
    GlStreamedData vertexData_;
    GlStreamedData indexData_;
    glm::ivec2 screen_{1, 1};
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Command> commands_;
    std::vector<std::string_view> lines_;
    int quads_ = 0;
};

}  // namespace platform
