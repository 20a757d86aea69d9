#pragma once
// Scene-wide drawing settings: fog, ambient light and the sky. Levels set them when they start
// (their environment component); the drawing backend reads them every frame.
#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "platform/scene/FieldCodec.h"

namespace platform {

enum class FogMode { Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static constexpr std::array values{
        std::pair{FogMode::Linear, "Linear"}, std::pair{FogMode::Exponential, "Exponential"},
        std::pair{FogMode::ExponentialSquared, "ExponentialSquared"}};
};

/// The settings in force are RenderSettings::Current(); a default-made value holds the defaults.
class RenderSettings {
public:
    /// Fog on or off.
    bool fog = false;
    /// How fog thickens with distance.
    FogMode fogMode = FogMode::Linear;
    /// Density of the exponential modes (1/m).
    float fogDensity = 0.01f;
    /// Distance where linear fog begins (m).
    float fogStartDistance = 0.0f;
    /// Distance where linear fog is complete (m).
    float fogEndDistance = 300.0f;
    /// Fog colour (RGBA 0..1).
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Light added to every surface regardless of the lights (RGBA 0..1).
    glm::vec4 ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    /// Sky colour straight up, for cameras that clear to the sky.
    glm::vec4 skyColor{0.55f, 0.75f, 0.95f, 1.0f};
    /// Sky colour at the horizon.
    glm::vec4 skyHorizonColor{0.85f, 0.90f, 0.95f, 1.0f};

    /// The settings the drawing backend uses.
    static RenderSettings& Current();
    /// Puts every current setting back to its default.
    static void Reset() { Current() = RenderSettings{}; }
    /// Fraction of a surface's own colour left at `distance` (m): 1 without fog, toward 0 in
    /// thick fog.
    float FogFactor(float distance) const;
};

}  // namespace platform
