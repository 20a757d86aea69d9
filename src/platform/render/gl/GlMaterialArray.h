#pragma once
// Every mesh material's texture as one layer of a single repeating array texture, so renderers
// that share a mesh but not a texture still go out as one instanced draw (each instance names
// its layer). Layer 0 is plain white; images of another size are resampled to the layer size.
#include <string>
#include <unordered_map>

namespace platform {

class GlMaterialArray {
public:
    /// Side of every layer (texels); the generated surface textures are this size.
    static constexpr int SIZE = 128;
    /// Layers the array holds, white included.
    static constexpr int LAYERS = 32;

    /// Makes the array with its white layer; needs a current GL context.
    GlMaterialArray();
    ~GlMaterialArray();
    GlMaterialArray(const GlMaterialArray&) = delete;
    GlMaterialArray& operator=(const GlMaterialArray&) = delete;

    /// The GL_TEXTURE_2D_ARRAY name.
    unsigned Texture() const { return texture_; }
    /// The layer holding sprite `path`, uploaded on first use; 0 (white, after one warning)
    /// when there is no such image or the array is full.
    int Layer(const std::string& path);

private:
    unsigned texture_ = 0;
    int used_ = 1;
    std::unordered_map<std::string, int> layers_;
};

}  // namespace platform
