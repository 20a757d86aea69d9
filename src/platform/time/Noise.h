#pragma once
// Smooth two-dimensional gradient noise; one function serves the whole game.
namespace platform {

class Noise {
public:
    /// Gradient noise at (x, y), mapped into [0, 1].
    static float Perlin(float x, float y);
};

}  // namespace platform
