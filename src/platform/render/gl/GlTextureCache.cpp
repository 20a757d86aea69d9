/*
 * Resolves a sprite path to a texture through three containers: lent textures, loaded ones, then
 * the set of known misses; a path in none of them is read and uploaded. Get and Find share Load
 * and differ on failure: Get falls back to white, Find returns null. Read and Upload use no cache
 * state, so they also work without an instance.
 */
#include "platform/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include "platform/diagnostics/Log.h"
#include "platform/render/gl/BuiltinSprites.h"
#include "platform/render/gl/GlSampling.h"
#include "platform/scene/Resources.h"

namespace platform {

GlTextureCache::GlTextureCache() {
    white_ = Upload(RgbaImage{1, 1, {255, 255, 255, 255}}, true, false);
}

GlTextureCache::~GlTextureCache() {
    glDeleteTextures(1, &white_.id);
    // Lent textures are left alone here because they belong to whoever lent them.
    for (auto& [path, tex] : loaded_) glDeleteTextures(1, &tex.id);
}

GlTexture GlTextureCache::Upload(const RgbaImage& image, bool repeat, bool mipmaps) {
    GlTexture tex{0, image.width, image.height};
    const std::vector<uint8_t> premultiplied = image.Premultiplied();
    glGenTextures(1, &tex.id);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, premultiplied.data());
    SetSampling(GL_TEXTURE_2D, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, GL_LINEAR,
                repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return tex;
}

const GlTexture& GlTextureCache::Get(const std::string& path) {
    if (path.empty()) return white_;
    std::string error;
    if (const GlTexture* tex = Load(path, error)) return *tex;
    // The error stays empty for a path already in missing_, which keeps the warning from
    // repeating.
    if (!error.empty()) Log::Warn("sprite {}: {}; drawn plain", path, error);
    return white_;
}

const GlTexture* GlTextureCache::Find(const std::string& path) {
    std::string error;
    return path.empty() ? nullptr : Load(path, error);
}

std::optional<RgbaImage> GlTextureCache::Read(const std::string& path, std::string& error) {
    std::optional<RgbaImage> image;
    error = "no such image";
    if (const auto file = Resources::Find(path, ".png")) {
        image = RgbaImage::LoadPng(file->string(), error);
        if (!image) error = file->string() + ": " + error;
    }
    // Also reached when a PNG exists but fails to decode; a built-in shape then clears the
    // decoding error.
    if (!image) image = BuiltinSprites::Make(path);
    if (image) error.clear();
    return image;
}

void GlTextureCache::Lend(const std::string& path, const GlTexture& texture) {
    lent_[path] = texture;
}

void GlTextureCache::Forget(const std::string& path) {
    lent_.erase(path);
}

const GlTexture* GlTextureCache::Lent(const std::string& path) const {
    const auto it = lent_.find(path);
    return it == lent_.end() ? nullptr : &it->second;
}

const GlTexture* GlTextureCache::Load(const std::string& path, std::string& error) {
    // Loans are looked up first, so one hides a loaded image of the same path until Forget
    // uncovers it again.
    if (const GlTexture* tex = Lent(path)) return tex;
    if (auto it = loaded_.find(path); it != loaded_.end()) return &it->second;
    if (missing_.count(path)) return nullptr;
    const std::optional<RgbaImage> image = Read(path, error);
    if (!image) {
        missing_.insert(path);  // reported once; drawn plain from now on
        return nullptr;
    }
    // unordered_map keeps its elements in place when it rehashes, so pointers handed out earlier
    // survive later loads.
    return &loaded_.emplace(path, Upload(*image, false, true)).first->second;
}

}  // namespace platform
