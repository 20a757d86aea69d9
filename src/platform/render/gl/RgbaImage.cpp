/*
 * Moves images between files and bottom-up RGBA memory through stb. Loading checks the file size
 * and then the dimensions before it decodes anything. Both directions flip the rows, because stb
 * works top row first. Failures come back as a message in `error`.
 */
#include "platform/render/gl/RgbaImage.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace {
// 33,554,432 bytes, which also keeps the byte count within the int that stb takes.
constexpr uintmax_t MAX_FILE_BYTES = 32u << 20;
}

std::optional<RgbaImage> RgbaImage::LoadPng(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return error = ec.message(), std::nullopt;
    if (size > MAX_FILE_BYTES) return error = "larger than 32 MiB", std::nullopt;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Catches a file that did not open as well as a short read, since both yield fewer bytes than
    // file_size reported.
    if (bytes.size() != size) return error = "could not be read", std::nullopt;
    int w = 0, h = 0, channels = 0;
    // Reads only the header, so an oversized image is refused before its pixels are allocated; at
    // 4096x4096 they take 64 MiB.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels))
        return error = std::string("not an image: ") + stbi_failure_reason(), std::nullopt;
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE)
        return error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " refused",
               std::nullopt;
    // The final 4 makes stb return four channels whatever the file holds, which the copy length
    // below relies on; `channels` receives the file's own count.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return error = std::string("not decodable: ") + stbi_failure_reason(), std::nullopt;
    RgbaImage img{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(data);
    img.FlipRows();
    return img;
}

bool RgbaImage::SavePng(const std::string& path, std::string& error) const {
    // stb reads width * height * 4 bytes unchecked, so the vector must hold exactly that many.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4)
        return error = "empty image", false;
    RgbaImage top = *this;
    top.FlipRows();
    if (!stbi_write_png(path.c_str(), width, height, 4, top.pixels.data(), width * 4))
        return error = "cannot write " + path, false;
    return true;
}

void RgbaImage::FlipRows() {
    const size_t row = static_cast<size_t>(width) * 4;
    // Half the height is enough, as each step swaps a pair: with 5 rows, 0 and 4, then 1 and 3,
    // while row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (height - 1 - y) * row);
}

std::vector<uint8_t> RgbaImage::Premultiplied() const {
    std::vector<uint8_t> out(pixels);
    // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain division
    // would give 100. Alpha 255 leaves colours unchanged.
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        const unsigned a = out[i + 3];
        for (size_t c = 0; c < 3; ++c)
            out[i + c] = static_cast<uint8_t>((out[i + c] * a + 127) / 255);
    }
    return out;
}

}  // namespace platform
