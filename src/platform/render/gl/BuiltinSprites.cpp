#include "platform/render/gl/BuiltinSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/glm.hpp>

namespace platform {
namespace {

constexpr int SIZE = 128;
constexpr glm::vec3 EDGE_COLOR{0.12f, 0.09f, 0.08f};

// One pixel's colour and coverage from a point in the unit square (y up).
using Shader = std::function<glm::vec4(glm::vec2)>;

RgbaImage Paint(const Shader& shade) {
    RgbaImage img{SIZE, SIZE, std::vector<uint8_t>(SIZE * SIZE * 4)};
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const glm::vec4 c = glm::clamp(shade({(x + 0.5f) / SIZE, (y + 0.5f) / SIZE}),
                                           glm::vec4(0.0f), glm::vec4(1.0f));
            uint8_t* p = &img.pixels[(static_cast<size_t>(y) * SIZE + x) * 4];
            for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(c[i] * 255.0f));
        }
    }
    return img;
}

// Coverage of a shape at signed distance `d` (negative inside), antialiased over a pixel.
float Cover(float d) {
    return glm::clamp(0.5f - d * SIZE, 0.0f, 1.0f);
}

// White where d < -edge, dark in the last `edge` before the border, transparent outside.
glm::vec4 Outlined(float d, float edge) {
    const float inner = Cover(d + edge);
    return {glm::mix(EDGE_COLOR, glm::vec3(1.0f), inner), Cover(d)};
}

// Signed distance to a triangle, negative inside.
float TriangleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 e[3] = {b - a, c - b, a - c};
    const glm::vec2 v[3] = {p - a, p - b, p - c};
    const float s = e[0].x * e[2].y - e[0].y * e[2].x > 0.0f ? 1.0f : -1.0f;
    float nearest = 1e9f;
    float side = 1e9f;
    for (int i = 0; i < 3; ++i) {
        const float t = glm::clamp(glm::dot(v[i], e[i]) / glm::dot(e[i], e[i]), 0.0f, 1.0f);
        const glm::vec2 q = v[i] - e[i] * t;
        nearest = std::min(nearest, glm::dot(q, q));
        side = std::min(side, s * (v[i].x * e[i].y - v[i].y * e[i].x));
    }
    return side > 0.0f ? -std::sqrt(nearest) : std::sqrt(nearest);
}

glm::vec4 Circle(glm::vec2 p) {
    return {1.0f, 1.0f, 1.0f, Cover(glm::length(p - 0.5f) - 0.47f)};
}

glm::vec4 Ring(glm::vec2 p) {
    const float r = glm::length(p - 0.5f);
    return Outlined(std::abs(r - 0.39f) - 0.085f, 0.03f);
}

glm::vec4 Arrow(glm::vec2 p) {
    const float d = TriangleDistance(p, {0.5f, 0.95f}, {0.92f, 0.2f}, {0.08f, 0.2f});
    // A notch in the base turns the triangle into an arrow head.
    const float notch = -TriangleDistance(p, {0.5f, 0.42f}, {0.8f, 0.0f}, {0.2f, 0.0f});
    return Outlined(std::max(d, notch), 0.045f);
}

glm::vec4 Soft(glm::vec2 p) {
    const float r = std::min(glm::length(p - 0.5f) * 2.0f, 1.0f);
    const float a = (1.0f - r * r);
    return {1.0f, 1.0f, 1.0f, a * a};
}

}  // namespace

std::optional<RgbaImage> BuiltinSprites::Make(std::string_view path) {
    if (!path.starts_with(PREFIX)) return std::nullopt;
    const std::string_view shape = path.substr(PREFIX.size());
    if (shape == "Circle") return Paint(Circle);
    if (shape == "Ring") return Paint(Ring);
    if (shape == "Arrow") return Paint(Arrow);
    if (shape == "Soft") return Paint(Soft);
    return std::nullopt;
}

}  // namespace platform
