/*
 * Fills the layers of one array texture on demand and remembers which sprite path got which layer.
 * The constructor allocates all the layers and uploads white to layer 0, which doubles as the
 * answer for an empty path or a failed load. Layer reads an image, resamples it to the layer size
 * and gives it the next free index.
 */
#include "platform/render/gl/GlMaterialArray.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/diagnostics/Log.h"
#include "platform/render/gl/GlSampling.h"
#include "platform/render/gl/GlTextureCache.h"

namespace platform {
namespace {

// Nearest-texel copy of `image` at SIZE × SIZE, premultiplied.
std::vector<uint8_t> Resampled(const RgbaImage& image) {
    constexpr int S = GlMaterialArray::SIZE;
    const std::vector<uint8_t> src = image.Premultiplied();
    if (image.width == S && image.height == S) return src;
    std::vector<uint8_t> out(static_cast<size_t>(S) * S * 4);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Integer division picks the source texel: for a 64 wide image x = 5 reads column 5 *
            // 64 / 128 = 2. The result stays below the image's width and height.
            const size_t from = (static_cast<size_t>(y * image.height / S) * image.width +
                                 static_cast<size_t>(x * image.width / S)) *
                                4;
            std::copy_n(&src[from], 4, &out[(static_cast<size_t>(y) * S + x) * 4]);
        }
    return out;
}

// Needs the array texture bound and exactly SIZE * SIZE * 4 bytes in pixels. Mipmaps are rebuilt
// for the whole array on each upload.
void UploadLayer(int layer, const std::vector<uint8_t>& pixels) {
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, GlMaterialArray::SIZE,
                    GlMaterialArray::SIZE, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
}

}  // namespace

GlMaterialArray::GlMaterialArray() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, SIZE, SIZE, LAYERS, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    SetSampling(GL_TEXTURE_2D_ARRAY, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT);
    UploadLayer(0, std::vector<uint8_t>(static_cast<size_t>(SIZE) * SIZE * 4, 255));
}

GlMaterialArray::~GlMaterialArray() {
    glDeleteTextures(1, &texture_);
}

int GlMaterialArray::Layer(const std::string& path) {
    if (path.empty()) return 0;
    if (const auto it = layers_.find(path); it != layers_.end()) return it->second;
    int& layer = layers_[path];  // 0 until uploaded: a failure is reported once
    std::string error;
    const std::optional<RgbaImage> image = GlTextureCache::Read(path, error);
    if (!image) {
        Log::Warn("sprite {}: {}; drawn plain", path, error);
    } else if (used_ == LAYERS) {
        Log::Warn("sprite {}: all {} material layers in use; drawn plain", path, LAYERS);
    } else {
        glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        UploadLayer(used_, Resampled(*image));
        // Writes through the reference into layers_, so the next call for this path returns the
        // layer without reading the image again.
        layer = used_++;
    }
    return layer;
}

}  // namespace platform
