#pragma once
// A supersampled picture: shapes are tested at sample centres (hard edges), and the samples of
// each pixel are averaged when the picture is read, which gives smooth edges without any
// coverage maths. Colour is stored premultiplied so that averaging transparent edges is correct.
#include <cmath>
#include <cstdint>
#include <vector>

#include <stb/stb_image_write.h>

#include "Shape.h"

namespace emberhold::tools {

/// An 8-bit straight-alpha colour.
struct Rgba {
    /// Red, 0-255.
    std::uint8_t r = 0;
    /// Green, 0-255.
    std::uint8_t g = 0;
    /// Blue, 0-255.
    std::uint8_t b = 0;
    /// Opacity, 0 (transparent) to 255 (opaque).
    std::uint8_t a = 255;
};

class RgbaCanvas {
public:
    /// A transparent `width` x `height` pixel canvas, sampled `supersample` squared per pixel.
    RgbaCanvas(int width, int height, int supersample)
        : width_(width),
          height_(height),
          ss_(supersample),
          samples_(static_cast<std::size_t>(width * height * supersample * supersample) * 4, 0.0f) {
    }

    /// Pixel width.
    int Width() const { return width_; }
    /// Pixel height.
    int Height() const { return height_; }

    /// Paints `colour` over every sample inside `shape` (coordinates in pixels).
    void Fill(const Shape& shape, Rgba colour) {
        int cols = width_ * ss_, rows = height_ * ss_;
        int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.minX * ss_)));
        int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.minY * ss_)));
        int x1 = std::min(cols, static_cast<int>(std::ceil(shape.bounds.maxX * ss_)) + 1);
        int y1 = std::min(rows, static_cast<int>(std::ceil(shape.bounds.maxY * ss_)) + 1);
        float a = colour.a / 255.0f;
        float src[4] = {colour.r / 255.0f * a, colour.g / 255.0f * a, colour.b / 255.0f * a, a};
        for (int sy = y0; sy < y1; ++sy) {
            float y = (static_cast<float>(sy) + 0.5f) / static_cast<float>(ss_);
            for (int sx = x0; sx < x1; ++sx) {
                float x = (static_cast<float>(sx) + 0.5f) / static_cast<float>(ss_);
                if (shape.distance(x, y) >= 0) continue;
                float* dst = &samples_[(static_cast<std::size_t>(sy) * cols + sx) * 4];
                for (int c = 0; c < 4; ++c) dst[c] = src[c] + dst[c] * (1 - a);
            }
        }
    }

    /// Paints the whole canvas with `colour`.
    void Clear(Rgba colour) {
        Fill(Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)), colour);
    }

    /// The picture as 8-bit straight-alpha RGBA rows, top row first.
    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(width_ * height_) * 4);
        int cols = width_ * ss_;
        float count = static_cast<float>(ss_ * ss_);
        for (int py = 0; py < height_; ++py) {
            for (int px = 0; px < width_; ++px) {
                float sum[4] = {0, 0, 0, 0};
                for (int sy = py * ss_; sy < (py + 1) * ss_; ++sy) {
                    for (int sx = px * ss_; sx < (px + 1) * ss_; ++sx) {
                        const float* s = &samples_[(static_cast<std::size_t>(sy) * cols + sx) * 4];
                        for (int c = 0; c < 4; ++c) sum[c] += s[c];
                    }
                }
                std::uint8_t* dst = &out[(static_cast<std::size_t>(py) * width_ + px) * 4];
                float alpha = sum[3] / count;
                for (int c = 0; c < 3; ++c) {
                    dst[c] = alpha > 0 ? ToByte(sum[c] / count / alpha) : 0;
                }
                dst[3] = ToByte(alpha);
            }
        }
        return out;
    }

    /// PNG file bytes of `rgba` (straight-alpha rows of `width` x `height` pixels).
    static std::vector<std::uint8_t> EncodePng(int width, int height,
                                               const std::vector<std::uint8_t>& rgba) {
        std::vector<std::uint8_t> png;
        stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4);
        return png;
    }

private:
    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }

    static void AppendBytes(void* context, void* data, int size) {
        auto* png = static_cast<std::vector<std::uint8_t>*>(context);
        auto* bytes = static_cast<const std::uint8_t*>(data);
        png->insert(png->end(), bytes, bytes + size);
    }

    int width_;
    int height_;
    int ss_;
    std::vector<float> samples_;
};

}  // namespace emberhold::tools
