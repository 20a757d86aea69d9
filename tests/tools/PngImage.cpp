/*
 * Decodes generated PNG files with stb_image and measures how much two decoded pictures differ.
 * Load problems are recorded as test failures here, so callers need only test the optional.
 */
#include "tools/PngImage.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "tools/GeneratedAssets.h"

namespace emberhold::test {

std::optional<PngImage> PngImage::LoadAsset(const std::string& relative) {
    auto bytes = GeneratedAssets::Read(relative);
    if (!bytes) {
        ADD_FAILURE() << relative << " cannot be read";
        return std::nullopt;
    }
    PngImage image;
    // The final 4 makes stb_image expand every picture to RGBA, while fileChannels still receives
    // the count stored in the file.
    stbi_uc* pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()),
                                            &image.width, &image.height, &image.fileChannels, 4);
    if (!pixels) {
        ADD_FAILURE() << relative << " does not decode: " << stbi_failure_reason();
        return std::nullopt;
    }
    image.rgba.assign(pixels, pixels + std::size_t(image.width) * image.height * 4);
    // The pixels were copied above, so the decoder's buffer can be released here.
    stbi_image_free(pixels);
    return image;
}

double PngImage::MeanDifference(const PngImage& other) const {
    // Equal sizes let the loop use one index for both pixel arrays.
    if (width != other.width || height != other.height) return 255;
    double sum = 0;
    for (std::size_t i = 0; i < rgba.size(); ++i) sum += std::abs(rgba[i] - other.rgba[i]);
    return rgba.empty() ? 0 : sum / double(rgba.size());
}

}  // namespace emberhold::test
