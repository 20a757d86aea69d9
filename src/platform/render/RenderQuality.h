#pragma once
// How much the drawing back end spends per frame: high draws shadows and soft particles, low is
// for weak devices.
#include <optional>
#include <string_view>

namespace platform {

enum class RenderQuality { Low, High };

/// "low" or "high" as a quality; none for anything else.
inline std::optional<RenderQuality> ParseRenderQuality(std::string_view text) {
    if (text == "low") return RenderQuality::Low;
    if (text == "high") return RenderQuality::High;
    return std::nullopt;
}

/// The quality's name as ParseRenderQuality reads it.
inline const char* RenderQualityName(RenderQuality q) {
    return q == RenderQuality::High ? "high" : "low";
}

}  // namespace platform
