#pragma once
// Textures by sprite path, uploaded once and kept for the run: textures lent under a name (a
// camera's target) first, then PNG resources, then the built-in shapes; anything missing or
// broken is reported once and drawn plain white. Pixels are premultiplied by alpha on upload.
// These are clamped; mesh materials live in GlMaterialAtlas.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <glm/glm.hpp>

#include "platform/render/gl/RgbaImage.h"

namespace platform {

/// One uploaded texture.
struct GlTexture {
    /// GL texture name.
    unsigned id = 0;
    /// Size in pixels.
    int width = 1;
    int height = 1;
    /// Where the image lies in the texture (uv 0..1; all of it unless it is part of an atlas).
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
};

class GlTextureCache {
public:
    /// Makes the white texture; needs a current GL context.
    GlTextureCache();
    /// Deletes every texture it made.
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// The 1 × 1 white texture (untextured materials and solid UI rectangles).
    const GlTexture& White() const { return white_; }
    /// The texture of sprite `path` ("Sprites/DJ", "Builtin/Ring"); white (after one warning)
    /// when there is none.
    const GlTexture& Get(const std::string& path);
    /// The clamped texture of sprite `path`, or null without a message when there is none.
    const GlTexture* Find(const std::string& path);
    /// Makes sprite `path` show `texture` (owned by the caller, premultiplied) until Forget.
    void Lend(const std::string& path, const GlTexture& texture);
    /// Ends the loan of `path`.
    void Forget(const std::string& path);
    /// The texture lent under `path`, or null.
    const GlTexture* Lent(const std::string& path) const;
    /// The image of sprite `path`: a PNG resource, else a built-in shape; none with `error` set.
    static std::optional<RgbaImage> Read(const std::string& path, std::string& error);
    /// Uploads `image` as a new texture owned by the caller.
    static GlTexture Upload(const RgbaImage& image, bool repeat, bool mipmaps);

private:
    // The texture for `path`, loaded on first use; null when there is none (`error` says why).
    const GlTexture* Load(const std::string& path, std::string& error);

    GlTexture white_;
    std::unordered_map<std::string, GlTexture> lent_;
    std::unordered_map<std::string, GlTexture> loaded_;
    std::unordered_set<std::string> missing_;
};

}  // namespace platform
